#pragma once

#include "platform/db/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace tvx::pos {

// The settings file QTSet.ini of a terminal: how it reaches the central server, the shop it
// serves, the state of its shift and the options of its receipts. The file is written by its
// owner only because it holds the server password, which is kept scrambled and is never
// logged or shown.

// [ConnectSet]. The password is plain in memory and scrambled in the file.
struct ConnectSettings {
    QString serverName;
    QString user;
    QString password;
    // Without a server or a login the program asks for them.
    bool complete() const { return !serverName.trimmed().isEmpty() && !user.trimmed().isEmpty(); }
};

// [SysSet]: the bound shop and the current (or last) shift.
struct ShiftSettings {
    QString shopNo;
    QString storeNo;
    QString onOverOrderNo;
    bool shiftOpen = false;             // OverFlag "0"
    std::optional<QDateTime> onDate;    // empty: the caller takes the server time
    QString onOperatorNo;
    bool shopBound() const { return !shopNo.isEmpty() && !storeNo.isEmpty(); }
};

// [Options] as start-up reads them.
struct PosOptions {
    int amountPoint = 3;
    double perJFAmount = 1;
    bool spDiscountAllowed = false;     // SPNotDiscount "0"
    bool vipDiscountAllowed = false;    // VIPNotDiscount "0"
    int backDays = 7;
    bool useVoucher = false;            // Voucher "1"
};

// What was read, and one notice per key whose value could not be read and took its default
// ("... the key [Options] AmountPoint ..."), for the program to show.
template <typename T>
struct ReadSettings {
    T values;
    QStringList notices;
};

// Each reader fails, naming the file, when the file cannot be read or decoded; a missing
// file reads as empty.
Result<ConnectSettings> ReadConnectSettings(const QString &iniFile);
Result<ReadSettings<ShiftSettings>> ReadShiftSettings(const QString &iniFile);
Result<ReadSettings<PosOptions>> ReadPosOptions(const QString &iniFile);

// Writes the three keys of [ConnectSet] in one replacement of the file.
Status WriteConnectSettings(const QString &iniFile, const ConnectSettings &settings);
// A shift taken over: OnOverOrderNo, OverFlag "0", OnDate, OnOperatorNo.
Status WriteShiftTakeOver(const QString &iniFile, const QString &orderNo, const QDateTime &onDate,
                          const QString &operatorNo);
// A shift handed over: OverFlag "1"; the shift record stays named until the next take-over.
Status WriteShiftHandOver(const QString &iniFile);

// The shop the terminal was bound to and its warehouse: [SysSet] ShopNo and StoreNo.
Status WriteShopBinding(const QString &iniFile, const QString &shopNo, const QString &storeNo);
// The options of the central book copied into [Options]: `fillWhenEmpty` only where the
// key has no value yet, `always` in any case.
Status WriteSysSetOptions(const QString &iniFile, const QList<std::pair<QString, QString>> &fillWhenEmpty,
                          const QList<std::pair<QString, QString>> &always);
// A terminal made new: no server, password, shop or shift; no devices. The login name and
// the other options stay.
Status WriteClearedTerminal(const QString &iniFile);

// OnDate is written in one fixed form whatever the locale; reading also takes the forms that
// older files or other locales wrote. Empty when the text is no date and time.
QString FormatOnDate(const QDateTime &onDate);
std::optional<QDateTime> ParseOnDate(const QString &text);

} // namespace tvx::pos
