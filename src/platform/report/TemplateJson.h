#pragma once

#include "platform/db/Result.h"
#include "platform/report/ReportTemplate.h"

#include <QJsonObject>
#include <QString>

#include <array>

// The JSON form of a template, shared by the reader and the writer.
namespace tvx::report::json {

inline const QString FormatName = QStringLiteral("tovex-report");

// Names of enum values in the document, in the order of the enum.
inline const std::array<QString, 8> BandKindNames = {
    QStringLiteral("reportTitle"), QStringLiteral("pageHeader"),  QStringLiteral("masterData"),
    QStringLiteral("detailData"),  QStringLiteral("groupHeader"), QStringLiteral("groupFooter"),
    QStringLiteral("pageFooter"),  QStringLiteral("summary")};
inline const std::array<QString, 5> ObjectKindNames = {QStringLiteral("text"), QStringLiteral("line"),
                                                       QStringLiteral("frame"), QStringLiteral("picture"),
                                                       QStringLiteral("barcode")};
inline const std::array<QString, 3> HAlignNames = {QStringLiteral("left"), QStringLiteral("center"),
                                                   QStringLiteral("right")};
inline const std::array<QString, 3> VAlignNames = {QStringLiteral("top"), QStringLiteral("center"),
                                                   QStringLiteral("bottom")};
inline const std::array<QString, 4> BarcodeNames = {QStringLiteral("code128"), QStringLiteral("ean13"),
                                                    QStringLiteral("code39"), QStringLiteral("qr")};

// Everything but the format name and version, which the caller writes first.
QJsonObject write(const ReportTemplate &report);
// The document's format has been checked by the caller; this reads and checks the rest.
Result<ReportTemplate> read(const QJsonObject &document);

} // namespace tvx::report::json
