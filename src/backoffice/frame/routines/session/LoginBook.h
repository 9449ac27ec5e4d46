#pragma once

#include "platform/db/Result.h"

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct AccountBook;
struct LoginContext;

// Copies a registry row into the login context: the book, its options, the restore folder
// (the Data folder of the program, whatever the row says) and this workstation's defaults
// of new bills. A hosted book is always the point-of-sale book.
void GetAccountSet(const AccountBook &book, LoginContext &login);

// Chooses a book: its options into the login context (GetAccountSet), the connection onto
// the book's catalog of the server that ConfigServer.ini names, then the organisation
// record (LoadOrganisation, which may write the book's code into `registry`). False when
// the book's catalog did not open: the connection is then back where it was, while the
// context holds the chosen book's options. A failure when the server name could not be
// resolved or the organisation could not be loaded.
Result<bool> SelectAccountBook(db::Connection &connection, db::Connection &registry, const AccountBook &book,
                               LoginContext &login);

} // namespace tvx::frame
