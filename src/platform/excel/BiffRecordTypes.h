#pragma once

#include <QtGlobal>

namespace tvx::excel::biff {

// Record types of the bare worksheet stream the writer makes and the reader takes back.
constexpr quint16 BofRecord = 0x0809;
constexpr quint16 LabelRecord = 0x0204;
constexpr quint16 RkRecord = 0x027E;
constexpr quint16 NumberRecord = 0x0203;
constexpr quint16 EofRecord = 0x000A;
constexpr quint16 CodePageRecord = 0x0042;
constexpr quint16 WorksheetSubstream = 0x0010;

} // namespace tvx::excel::biff
