#pragma once

#include "backoffice/reports/rules/pda/PdaBillKinds.h"
#include "platform/db/Result.h"

#include <QString>

namespace tvx::reports {

// One handheld request line: the kind digit, then the bill number as sent (not trimmed).
struct PdaRequest {
    const PdaBillKind *kind = nullptr;
    QString billNo;
};

// Refuses an empty line and a digit of no kind, naming what was sent.
Result<PdaRequest> ParsePdaRequest(const QString &line);

} // namespace tvx::reports
