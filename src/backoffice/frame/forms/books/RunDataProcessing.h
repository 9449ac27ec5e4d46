#pragma once

#include <QString>

class QWidget;

namespace tvx::frame {

struct AccountBook;

// The hidden "数据处理" of the account window: after the re-login of one of the book's system
// administrators, the book is backed up to New.dat, the operator chooses a period and a
// discount and names the new book, which is restored from that backup, registered and then
// transformed by its CreateNewAccount. The other books stay as they are and stay visible.
// Each run is written to the operation log of the copied book and of the new one. True when a
// new book was made; the caller reads the list again. The program's connection ends on the
// registry catalog.
bool RunDataProcessing(QWidget *owner, const QString &registryCatalog, const AccountBook &book);

} // namespace tvx::frame
