#pragma once

#include "platform/db/Result.h"

#include <QString>

#include <functional>

namespace tvx::bills {

class BillDocument;

// A posting hook that the operator called off (a question answered No, a dialog cancelled)
// fails without a text: the change is undone like any failure, but there is nothing to tell.
inline Status Cancelled() { return Status::failure(QString()); }
inline bool WasCancelled(const Status &st) { return !st && st.error().isEmpty(); }

// What a kind of bill posts when its state changes (stock, accounts, follow-up bills). Each
// runs inside the state change's transaction, after the stamp; a failure rolls back both.
// The reversal's hook gets the stored red copy.
struct PostingHooks {
    std::function<Status(BillDocument &)> audit;
    std::function<Status(BillDocument &)> unaudit;
    std::function<Status(BillDocument &redCopy)> reversal;
    // Runs before the audit's transaction begins, so that questions to the operator never
    // hold the book's write lock; a failure (or Cancelled()) ends the audit with nothing done.
    std::function<Status(BillDocument &)> prepareAudit = nullptr;
};

// Audit, un-audit and red reversal of the shown bill. Each begins with a conditional update
// of the state columns, so two workstations changing the same bill at once change it once:
// the later one gets the refusal. Any failure rolls everything back; success reopens the
// bill (the reversal opens the red copy).
Status AuditBill(BillDocument &bill, const PostingHooks &hooks);
Status UnAuditBill(BillDocument &bill, const PostingHooks &hooks);
Status InvalidateBill(BillDocument &bill, const PostingHooks &hooks);

} // namespace tvx::bills
