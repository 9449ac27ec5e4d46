#pragma once

#include "platform/db/Result.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {
struct LoginContext;
}

namespace tvx::frontdesk {

// A beginning code split into the text before its number and the number: "A0098" gives "A"
// and 98. The number is the longest tail of digits that fits a 32-bit whole number. A code
// without a digit at its end keeps all of it as the prefix and numbers from 0.
struct VoucherCodeSplit {
    QString prefix;
    qint64 number = 0;
};
VoucherCodeSplit SplitVoucherCode(const QString &code);

// The code of the voucher numbered `number` in a batch begun with a code `width` characters
// long: the prefix, zeros up to that width (at most 19) and the number.
QString VoucherCodeOf(const VoucherCodeSplit &split, qint64 number, int width);

struct VoucherBatch {
    QString beginCode;
    int quantity = 0;
    QDate beginDate;
    QDate endDate;
    double amount = 0;
};

// The first check the batch fails, as told to the operator; nothing when it may be made.
std::optional<QString> CheckVoucherBatch(const VoucherBatch &batch);

// Makes the batch's vouchers, unused, each with its own key and a DownLogNo one above the
// one before, in one transaction: a code or key the database refuses leaves none of them.
// Gives the codes made.
Result<QStringList> CreateVoucherBatch(db::Connection &connection, const frame::LoginContext &login,
                                       const VoucherBatch &batch);

} // namespace tvx::frontdesk
