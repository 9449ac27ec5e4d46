/*
 * Splits a request line into its kind and bill number: "2A015" gives the kind of digit 2 and the
 * number "A015". Only the first character is checked, so a line of just the digit passes with an
 * empty bill number.
 */
#include "backoffice/reports/rules/pda/PdaRequest.h"

namespace tvx::reports {

Result<PdaRequest> ParsePdaRequest(const QString &line)
{
    if (line.isEmpty())
        return Result<PdaRequest>::failure(QStringLiteral("Empty request: nothing printed."));
    const PdaBillKind *kind = FindPdaBillKind(line.front());
    if (!kind)
        return Result<PdaRequest>::failure(
            QStringLiteral("Unknown bill kind \"%1\" in request \"%2\": nothing printed.").arg(line.front(), line));
    return PdaRequest{kind, line.mid(1)};
}

} // namespace tvx::reports
