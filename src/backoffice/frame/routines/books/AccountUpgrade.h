#pragma once

#include "platform/db/Server.h"
#include "shared/routines/MessageBoxes.h"

#include <QString>

#include <functional>
#include <optional>

namespace tvx::frame {

// What the upgrade check at login did; the values are those the start-up acts on.
enum class UpgradeResult {
    Failed = 0,     // the upgrade failed or was given up: start-up ends
    Unchanged = 1,  // nothing newer, declined, or the operator may not upgrade: start-up goes on
    Upgraded = 2,   // the program must be started again
};

// The book that the account-book creation window made and registered.
struct NewAccountBook {
    QString AccountName;
    QString DBName;
};

struct UpgradeSetup {
    // Where the creation window registers the new book of a major upgrade; its row goes
    // again when the copy into that book fails.
    QString registryCatalog = db::registryCatalog;
    // Shows a text in the busy notice while a step runs; an empty text closes it.
    std::function<void(const QString &text)> notice;
    // Runs the account-book creation window; nothing when it was closed without creating a
    // book. Not set while the program has no such window: an upgrade to a new major version
    // then stops after its first message.
    std::function<std::optional<NewAccountBook>()> createNewBook;
};

// Compares the version of the open book (`book`, on `server`) with the version rows of the
// upgrade package Upgrade.dat in the program folder and, after asking, brings the book up to
// date. Versions compare at two decimals, read without the locale; a book without version
// rows is version 0. Only the system administrator (`userCode`) may upgrade. The question and
// the messages of the steps go to `messages`, in the order the operator sees them.
// - Same major version: the book's system tables are replaced by the package's (its own
//   print templates win over shipped ones of the same name) and the table and procedure
//   scripts of every newer version run from Temp/, oldest first, all in one transaction.
// - A newer major version leaves the old book as it is: the operator creates a new book and
//   the old book's data is copied into it; a failed copy removes the new book again.
UpgradeResult UpdateOldAccount(db::Connection &book, const db::Server &server, const QString &userCode,
                               MessagePresenter &messages, const UpgradeSetup &setup = {});

} // namespace tvx::frame
