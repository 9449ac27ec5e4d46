/*
 * Turns a bill event into one log sentence, with one function for success and one for failure,
 * which adds the reason. Both are pure text functions without shared state.
 */
#include "backoffice/bills/rules/BillLogTexts.h"

namespace tvx::bills {

// Both values are filled in by one arg call, so a caption that itself contains "%2" is kept
// literally; chained calls would replace it with the number.
QString BillDoneLogText(BillEvent event, const QString &caption, const QString &number)
{
    switch (event) {
    case BillEvent::Add: return QStringLiteral("Add [%1],the bill number (%2)").arg(caption, number);
    case BillEvent::Modify: return QStringLiteral("Modify [%1],the bill number(%2)").arg(caption, number);
    case BillEvent::Delete: return QStringLiteral("Delete[%1],the Bill Number is (%2)").arg(caption, number);
    case BillEvent::Audit: return QStringLiteral("Audit[%1 ] ,the bill number is (%2)").arg(caption, number);
    case BillEvent::Reverse: return QStringLiteral("Invaild[%1 ],the bill number(%2)").arg(caption, number);
    case BillEvent::UnAudit: return QStringLiteral("Anti-audit[%1 ],the bill number is (%2)").arg(caption, number);
    }
    // Reached for a value outside the enum, which gives an empty text. The switch has no default,
    // so a compiler that checks enum switches can report a newly added event.
    return {};
}

// The reason is inserted as received and may contain percent signs, for the same single-pass
// reason as above.
QString BillFailedLogText(BillEvent event, const QString &caption, const QString &number, const QString &reason)
{
    switch (event) {
    case BillEvent::Add:
        return QStringLiteral("Add[%1] has failed,the bill number is (%2),reason:%3").arg(caption, number, reason);
    case BillEvent::Modify:
        return QStringLiteral("Modify[%1]has failed,the bill number is (%2),reason:%3").arg(caption, number, reason);
    case BillEvent::Delete:
        return QStringLiteral("Deleting[%1]failed!,the bill number is (%2)  the reason: %3").arg(caption, number, reason);
    case BillEvent::Audit:
        return QStringLiteral("Audit[%1]has failed,the bill number is(%2,reason:%3").arg(caption, number, reason);
    case BillEvent::Reverse:
        return QStringLiteral("Invailding[%1]has failed,the bill number(%2,Reason:%3").arg(caption, number, reason);
    case BillEvent::UnAudit:
        return QStringLiteral("Anti-audit[%1]has failed,the bill number (%2,reason:%3").arg(caption, number, reason);
    }
    return {};
}

} // namespace tvx::bills
