/*
 * Turns procedure inputs and stored bill values into plain numbers and texts, and hands back an
 * error text when a value cannot be used.
 */
#include "backoffice/posting/StockInputs.h"

#include "accountdb/ProcedureInput.h"

namespace tvx::posting {

// Converting is not enough, the number must also be in the list: with 0 and 1 allowed, "2" fails
// just as "abc" does.
Result<int> flagInput(const db::Params &params, const QString &name, const QList<int> &allowed)
{
    const QVariant value = accountdb::procedureInput(params, name);
    bool ok = false;
    const int flag = value.toInt(&ok);
    if (!ok || !allowed.contains(flag))
        return Result<int>::failure(QStringLiteral("The value \"%1\" of %2 is not one of the allowed codes.")
                                        .arg(value.toString(), name));
    return flag;
}

// The text is trimmed before the test, so blanks alone count as empty, and the caller gets the
// trimmed text.
Result<QString> textInput(const db::Params &params, const QString &name)
{
    const QString text = accountdb::procedureInput(params, name).toString().trimmed();
    if (text.isEmpty())
        return Result<QString>::failure(QStringLiteral("%1 must not be empty.").arg(name));
    return text;
}

Result<double> numberInput(const db::Params &params, const QString &name)
{
    return quantityValue(accountdb::procedureInput(params, name), name);
}

Result<double> quantityValue(const QVariant &value, const QString &where)
{
    // Tested before the conversion, so a Null column gives 0 while a text such as "abc" is still
    // refused.
    if (value.isNull())
        return 0.0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return Result<double>::failure(QStringLiteral("The quantity \"%1\" of %2 is not a number.")
                                           .arg(value.toString(), where));
    return number;
}

} // namespace tvx::posting
