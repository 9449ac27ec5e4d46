#pragma once

#include "shared/routines/SqlCondition.h"

#include <QString>

namespace tvx::frame {

// The edition of this program; account books of other editions are not listed.
inline constexpr int ProgramEditionNo = 14;

// Values of RunMode.
inline constexpr int RunModeInteractive = 0;
inline constexpr int RunModeUnattendedBalance = 1;   // no progress windows, no message boxes
inline constexpr int RunModeNewBookParameters = 2;   // parameter window of a copied book is open

// A drill-down condition handed to a query window, with its readable explanation.
struct DrillDown {
    SqlCondition where;
    QString explain;
    bool isEmpty() const { return where.isEmpty(); }
};

// A type chosen in a type-tree picker.
struct PickedType {
    QString no;
    QString name;
    QString autoCode; // the node's path in its tree, for conditions on a type and its sub-types
};

// The program-wide values of the running back office: installation, the open account
// book and its options, the operator, the defaults of new bills and the hand-over values.
// The program keeps one instance (context()); routines take a const reference so that
// tests build their own. The connection and the windows are held by the program, not here.
struct LoginContext {
    // installation and program
    QString ConfigIniFile;   // full path of ConfigServer.ini
    QString ServerName;      // [SysSet] servername, for the status bar
    bool IsWindowsXP = false;
    QString SoftwareName = QStringLiteral("Zorv Clothing Chain Stores Management Software");
    int RunMode = RunModeInteractive;

    // account book (its row of the registry)
    int CurrentAccountNo = 0;
    QString CurrentAccountName;
    QString CurrentDBName;
    QString SqlPath;         // folder for restored database files, with a trailing separator
    int StorageCountType = 0;
    int GetBillType = 0;     // 0 dated bill numbers, otherwise running numbers
    int OrderNoLength = 0;
    bool MinusStorage = false;
    bool UnderCostSale = false;
    bool PrintPrivew = false;
    bool USeOA = false;
    bool DayAlarm = false;
    int AlarmBeforeDay = 0;
    int SGetPriceType = 0;
    int BuyPriceType = 0;
    bool PosFlag = false;
    bool BirthAlarm = false;
    QString OrgDptNo;
    int BarCodeFirstLen = 0;
    int BarCodeLastLen = 0;
    QString HostedDBName;

    // operator
    QString CurrentUserNo;
    QString CurrentUserCode;
    QString CurrentUserName;
    QString ClientRightWhere;    // client-visibility condition built at login (GetClientRightWhere)

    // defaults of new bills ([Select] of ConfigServer.ini); empty means none
    QString DefaultStoreNo;
    QString DefaultClientNo;
    QString DefaultSupplierNo;

    // Hand-over values: the sender sets one right before it opens the receiver, which
    // reads it once through the take functions below; those clear it, so a stale value
    // never reaches the next window.
    QString OpenBillNo;
    SqlCondition DrillDownWhere;
    QString DrillDownExplain;
    QString PickedTypeNo;
    QString PickedTypeName;
    bool ExpensePickIncome = false;

    QString takeOpenBillNo();
    DrillDown takeDrillDown();          // DrillDownWhere with DrillDownExplain
    PickedType takePickedType();        // PickedTypeNo with PickedTypeName
    bool takeExpensePickIncome();
};

// The one instance of the running program.
LoginContext &context();

} // namespace tvx::frame
