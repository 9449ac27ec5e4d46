#pragma once

#include "platform/report/ReportFunction.h"

#include <QString>

namespace tvx::frame {

enum class MoneyWordsMode { Money = 0, PlainNumber = 1 };

// An amount in Chinese capital money words as printed on bills ("ChangeToCh" of the bill
// reports): 壹万贰仟叁佰肆拾伍元陆角柒分. Money rounds to cents, half away from zero.
QString MoneyToChinese(double amount);
// Money words, or in PlainNumber mode the number read digit by digit after "点".
// A value that is not finite gives an empty text.
QString MoneyToChineseEx(MoneyWordsMode mode, double amount);

// The report function "ChangeToCh" of the bill templates: its one argument, a number or a
// text that reads as one, as MoneyToChinese spells it.
Result<QVariant> ChangeToCh(const QList<QVariant> &arguments);

} // namespace tvx::frame
