#pragma once

#include "pos/rules/PosSettings.h"

#include <QDateTime>
#include <QString>

namespace tvx::pos {

// The program-wide values of the point of sale that start-up, the login, the shop binding
// and the shift set and that every window reads. The work mode itself is the stores'
// (PosConnections::linked()).
struct PosShop {
    QString shopNo;
    QString shopCode;
    QString shopName;
    QString storeNo;
    QString storeName;
};

struct PosCashier {
    QString cashierNo;
    QString cashierCode;
    QString cashierName;
    bool loggedIn() const { return !cashierNo.isEmpty(); }
};

struct PosShift {
    QString currentShiftNo;
    bool shiftOver = true;          // ShiftOverFlag 1: no shift is open
    QDateTime onDate;
    QString operatorNo;
};

struct PosState {
    bool demo = false;
    PosShop shop;
    PosCashier cashier;
    PosShift shift;
    PosOptions options;
    int barCodeFirstLen = 0;
    int barCodeLastLen = 0;
};

} // namespace tvx::pos
