/*
 * Holds the fixed table of facts about each master-data kind and words the message for a code
 * already taken. buildTables fills one map entry per kind through record and then adds what is
 * special to that kind. masterTable hands out references into that map, so callers share the same
 * read-only data, and SameCodeMessage reads its text from there too.
 */
#include "backoffice/masterdata/rules/MasterTable.h"

#include <map>

namespace tvx::masterdata {

namespace {

// Balance field, system flag and references stay empty here. Assigning the result replaces a whole
// map entry, so buildTables has to set those extras after the call, not before.
MasterTable record(const char *table, const char *key, const char *code, int codeLength)
{
    MasterTable t;
    t.table = QLatin1String(table);
    t.keyField = QLatin1String(key);
    t.codeField = QLatin1String(code);
    t.proposedCodeLength = codeLength;
    t.duplicateCodeMessage = QStringLiteral("saving data has failed. The same code exists!");
    return t;
}

// Each MasterKind needs an entry here, because masterTable looks kinds up with at(), which throws
// std::out_of_range for a missing one.
std::map<MasterKind, MasterTable> buildTables()
{
    const QString sysFlag = QStringLiteral("SysFlag");
    std::map<MasterKind, MasterTable> tables;
    tables[MasterKind::Employee] = record("JBEmployee", "EmployeeNo", "EmployeeCode", 3);
    tables[MasterKind::Employee].duplicateCodeMessage = QStringLiteral("saving data has failed. The same code exists");
    tables[MasterKind::Supplier] = record("JBSupplier", "SupplierNo", "SupplierCode", 4);
    tables[MasterKind::Supplier].balanceField = QStringLiteral("NeedPay");
    tables[MasterKind::Client] = record("JBClient", "ClientNo", "ClientCode", 4);
    tables[MasterKind::Client].balanceField = QStringLiteral("NeedRecive");
    tables[MasterKind::ClientLevel] = record("JBClientLevel", "ClientLevelNo", "LevelCode", 0);
    tables[MasterKind::Store] = record("JBStore", "StoreNo", "StoreCode", 3);
    tables[MasterKind::Brand] = record("JBBrand", "BrandNo", "BrandCode", 0);
    tables[MasterKind::SettlementAccount] = record("JBAccountDetail", "AccSubjectNo", "AccSubjectCode", 0);
    tables[MasterKind::SettlementAccount].balanceField = QStringLiteral("Amount");
    tables[MasterKind::SettlementAccount].sysFlagField = sysFlag;
    tables[MasterKind::Expense] = record("JBExpense", "ExpenseNo", "ExpenseCode", 0);
    // The other in/out bill names its business type in InOutTypeNo.
    tables[MasterKind::STInOutType] = record("JBSTInOutType", "STInOutTypeNo", "", 0);
    tables[MasterKind::STInOutType].sysFlagField = sysFlag;
    tables[MasterKind::STInOutType].references = {QStringLiteral("CKOtherInOut.InOutTypeNo")};
    return tables;
}

} // namespace

const MasterTable &masterTable(MasterKind kind)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and may be held.
    static const std::map<MasterKind, MasterTable> tables = buildTables();
    return tables.at(kind);
}

QString SameCodeMessage(MasterKind kind, const QString &code)
{
    // Both texts go into one arg() call, so a code that itself contains "%1" is not taken for a
    // placeholder. The code " A01 " ends the message with "[A01]".
    return QStringLiteral("%1 [%2]").arg(masterTable(kind).duplicateCodeMessage, code.trimmed());
}

} // namespace tvx::masterdata
