/*
 * Holds the fixed table that ties a handheld's digit and a design caption to one bill kind, and
 * looks a kind up by either. Both lookups scan the same list and hand out pointers into it. The
 * list is a constant built once on first use, so those pointers stay valid while requests that
 * carry them are processed.
 */
#include "backoffice/reports/rules/pda/PdaBillKinds.h"

namespace tvx::reports {

const QList<PdaBillKind> &PdaBillKinds()
{
    // Values are given by position, so they must follow the field order of PdaBillKind; a new kind
    // needs a digit and caption of its own, because both lookups return the first match.
    static const QList<PdaBillKind> kinds{
        {QChar(u'1'), QStringLiteral("SQLCKXSCheck"), QStringLiteral("SQLCKXSCheckeDetail"),
         QStringLiteral("SQLCKXSCheckeDetailCS"), QStringLiteral("frmCKXSOrder"), QStringLiteral("PDAPrint/CKXSCheck.frf"),
         QStringLiteral("Sales Bill"), QStringLiteral("CKXSCheck")},
        {QChar(u'2'), QStringLiteral("SQLCKMove"), QStringLiteral("SQLCKMoveDetail"), QStringLiteral("SQLCKMoveDetailCS"),
         QStringLiteral("frmCKMove"), QStringLiteral("PDAPrint/CKMove.frf"), QStringLiteral("Warehouse allocation bill"),
         QStringLiteral("CKMove")},
        {QChar(u'3'), QStringLiteral("SQLCKCheck"), QStringLiteral("SQLCKCheckeDetail"), QStringLiteral("SQLCKCheckeDetailCS"),
         QStringLiteral("frmCKCheck"), QStringLiteral("PDAPrint/CKCheck.frf"), QStringLiteral("Stock-taking"),
         QStringLiteral("CKCheck")},
    };
    return kinds;
}

const PdaBillKind *FindPdaBillKind(QChar digit)
{
    for (const PdaBillKind &kind : PdaBillKinds())
        if (kind.digit == digit)
            return &kind;
    return nullptr;
}

// The caption must match exactly, letter case included.
const PdaBillKind *FindPdaDesignChoice(const QString &caption)
{
    for (const PdaBillKind &kind : PdaBillKinds())
        if (kind.designCaption == caption)
            return &kind;
    return nullptr;
}

} // namespace tvx::reports
