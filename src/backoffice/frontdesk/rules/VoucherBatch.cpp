/*
 * Turns a beginning code and a quantity into a run of consecutively numbered vouchers.
 * CheckVoucherBatch has to pass first, because CreateVoucherBatch does not repeat its checks. The
 * beginning code is split once, and each voucher's code is then built from the prefix and a rising
 * number. The codes are returned only after the commit.
 */
#include "backoffice/frontdesk/rules/VoucherBatch.h"

#include "backoffice/frame/routines/numbering/Numbering.h"
#include "backoffice/masterdata/rules/Amounts.h"
#include "platform/db/Connection.h"

#include <limits>

namespace tvx::frontdesk {

VoucherCodeSplit SplitVoucherCode(const QString &code)
{
    int digits = 0;
    while (digits < code.length() && code.at(code.length() - 1 - digits).isDigit())
        ++digits;
    // Shortens the tail until its number fits: the ten digits of "A9999999999" exceed 2147483647,
    // so the last nine become the number and "A9" the prefix.
    for (int length = digits; length > 0; --length) {
        bool ok = false;
        const qint64 number = code.right(length).toLongLong(&ok);
        if (ok && number <= std::numeric_limits<qint32>::max())
            return {code.left(code.length() - length), number};
    }
    return {code, 0};
}

QString VoucherCodeOf(const VoucherCodeSplit &split, qint64 number, int width)
{
    const QString digits = QString::number(number);
    // The width counts the prefix too. With "A0098" it is 5, so 98 gets two zeros and 100 gets
    // one, giving "A0100". A number that outgrows the width gets none: after "A99" comes "A100".
    const int zeros = qBound(0, width - int(split.prefix.length()) - int(digits.length()), 19);
    return split.prefix + QString(zeros, QLatin1Char('0')) + digits;
}

std::optional<QString> CheckVoucherBatch(const VoucherBatch &batch)
{
    if (batch.beginCode.isEmpty())
        return QStringLiteral("Beginning Code can not be empty！");
    // Only the first character matters here: "0098" is refused, "A0098" passes.
    if (batch.beginCode.startsWith(QLatin1Char('0')))
        return QStringLiteral("the first letter can not be 0!");
    if (batch.quantity <= 0)
        return QStringLiteral("the quantity must  be greater than  0！");
    if (batch.amount <= 0)
        return QStringLiteral("the amount must  be greater than  0！");
    if (!batch.beginDate.isValid() || !batch.endDate.isValid())
        return QStringLiteral("The beginning date and ending date can not be empty");
    return std::nullopt;
}

Result<QStringList> CreateVoucherBatch(db::Connection &connection, const frame::LoginContext &login,
                                       const VoucherBatch &batch)
{
    using R = Result<QStringList>;
    db::Transaction tx(connection);
    if (!tx.started())
        return R::failure(tx.beginStatus().error());
    const VoucherCodeSplit split = SplitVoucherCode(batch.beginCode);
    const int width = int(batch.beginCode.length());
    QStringList codes;
    // The first voucher carries the beginning number itself: "A0098" with quantity 3 gives
    // "A0098", "A0099" and "A0100". A code without digits at its end, such as "GIFT", gives
    // "GIFT0", "GIFT1" and so on.
    for (int i = 0; i < batch.quantity; ++i) {
        const auto key = frame::GetNewKeyNo(connection, login, QStringLiteral("QTVoucher"), QStringLiteral("VoucherNo"), 6);
        if (!key)
            return R::failure(key.error());
        const auto stamp = frame::NextDownLogNo(connection, QStringLiteral("QTVoucher"));
        if (!stamp)
            return R::failure(stamp.error());
        const QString code = VoucherCodeOf(split, split.number + i, width);
        const auto inserted = connection.execute(
            QStringLiteral("INSERT INTO QTVoucher (VoucherNo, VoucherCode, Amount, BeginDate, EndDate, IsBack, IsWXTake, "
                           "DownLogNo) VALUES (:VoucherNo, :VoucherCode, :Amount, :BeginDate, :EndDate, 0, 0, :DownLogNo)"),
            {{QStringLiteral("VoucherNo"), *key},
             {QStringLiteral("VoucherCode"), code},
             {QStringLiteral("Amount"), masterdata::RoundAmount(batch.amount)},
             {QStringLiteral("BeginDate"), batch.beginDate},
             {QStringLiteral("EndDate"), batch.endDate},
             {QStringLiteral("DownLogNo"), *stamp}});
        if (!inserted)
            return R::failure(inserted.error());
        codes << code;
    }
    if (auto committed = tx.commit(); !committed)
        return R::failure(committed.error());
    return codes;
}

} // namespace tvx::frontdesk
