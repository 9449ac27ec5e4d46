#pragma once

#include "platform/db/Result.h"
#include "shared/routines/MessageBoxes.h"

#include <QString>

#include <functional>

namespace tvx::db {
class Connection;
class Server;
}

namespace tvx::frame {

// The default account book of this edition: database "TovexDe14", account-book name
// "Clothes(Default)".
QString DefaultAccountDBName();
QString DefaultAccountName();

// Registers one account book of this edition (see RegisterAccountBook). False, with nothing
// written, when the account name or the database name is empty; database errors are failures.
Result<bool> UpdateAccountInp(db::Connection &registry, const QString &strAccount, const QString &strDBName,
                              const QString &strSqlPath);

// Makes sure that the server has the registry of account books (from account.tvx in the
// program folder) and, unless a book of this edition or a book under the default names is
// registered, the default book restored from Data/Tovex.dat and registered. A catalog of
// the default name that is already there is never replaced, and a book that cannot be
// registered is removed again. `registry` is a connection to the registry catalog of
// `server`; `notice` shows a text while the book is made (an empty text closes it).
// Failures go to `messages`; start-up goes on either way.
void CreateDemoAccount(db::Connection &registry, const db::Server &server, MessagePresenter &messages,
                       const std::function<void(const QString &text)> &notice = {});

} // namespace tvx::frame
