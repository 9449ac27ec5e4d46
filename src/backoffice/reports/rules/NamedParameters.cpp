/*
 * Collects the panel's editor texts into one parameter set for a query, converting each by its
 * kind. The first refused number ends the loop, and the values bound so far are dropped with it.
 */
#include "backoffice/reports/rules/NamedParameters.h"

#include "backoffice/frame/routines/common/InputChecks.h"

#include <QDate>

namespace tvx::reports {

Result<db::Params> BindNamedParameters(const QList<NamedParameter> &parameters,
                                       const QMap<QString, QString> &editorTexts)
{
    db::Params bound;
    for (const NamedParameter &parameter : parameters) {
        const QString text = editorTexts.value(parameter.editor).trimmed();
        QVariant value = text;
        if (parameter.kind == NamedParameter::Kind::Number) {
            // Emptiness is tested first because an empty number editor means Null, not an error: "
            // 12.5 " binds 12.5, blanks bind Null.
            if (!text.isEmpty() && !frame::IsNumber(text))
                return Result<db::Params>::failure(
                    QStringLiteral("Please input a number in %1!").arg(parameter.caption));
            value = text.isEmpty() ? QVariant() : QVariant(text.toDouble());
        } else if (parameter.kind == NamedParameter::Kind::Date) {
            // As "yyyy-MM-dd" text, which both servers compare with the day of a stored date.
            const QDate date = QDate::fromString(text, Qt::ISODate);
            // An empty text parses to an invalid date and so binds Null.
            value = date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
        }
        bound.set(parameter.name, value);
    }
    return bound;
}

} // namespace tvx::reports
