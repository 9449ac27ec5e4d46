/*
 * Decides whether a master-data record may be saved, and gives the first reason why not.
 * CheckRecord walks the required fields of the kind in their listed order and then runs the rules
 * that depend on a value, such as the shop of a shopping guide. It only reads the record, so it
 * can be repeated after each correction.
 */
#include "backoffice/masterdata/rules/RecordChecks.h"

#include <vector>

namespace tvx::masterdata {

namespace {

// Both pointers refer to string literals, so copies of the struct stay valid. The texts are read
// as Latin-1 later, so other characters would come out garbled.
struct RequiredField {
    const char *field;
    const char *message;
};

// The empty-field checks of each editor, in the order the editor runs them.
std::vector<RequiredField> requiredFields(MasterKind kind)
{
    // The order within a list decides which hint appears first when several fields are blank:
    // employees, suppliers and clients ask for the name first, the other kinds with a code ask for
    // the code first.
    switch (kind) {
    case MasterKind::Employee:
        return {{"EmployeeName", "The name of employee can not be empty!"},
                {"EmployeeCode", "The code of employee can not be empty!"}};
    case MasterKind::Supplier:
        return {{"SupplierName", "The name of supplier can not be empty"},
                {"SupplierCode", "The code of supplier can not be empty"}};
    case MasterKind::Client:
        return {{"ClientName", "The name of client can not be empty"},
                {"ClientCode", "The code of client can not be empty"}};
    case MasterKind::ClientLevel:
        return {{"LevelCode", "The level code can not be empty!"}, {"LevelName", "The level name can not be empty!"}};
    case MasterKind::Store:
        return {{"StoreCode", "The code can not be  is empty!"}, {"StoreName", "The name can not be  is empty!"}};
    case MasterKind::Brand:
        return {{"BrandCode", "The code of brand can not be empty!"},
                {"BrandName", "The name of brand can not be empty!"}};
    case MasterKind::SettlementAccount:
        return {{"AccSubjectCode", "The code of account can not be empty!"},
                {"AccSubjectName", "The name of account can not be empty!"},
                {"TypeNo", "The Type of account can not be empty!"}};
    case MasterKind::Expense:
        return {{"ExpenseCode", "The code can not be empty!"},
                {"ExpenseName", "The name can not be empty!"},
                {"TypeNo", "The type can not be empty!"}};
    case MasterKind::STInOutType:
        return {{"Name", "The name can not be empty!"}};
    }
    return {};
}

// Editors whose hint leaves the focus where it is.
bool keepsFocus(MasterKind kind)
{
    // For these two kinds a blank required field is still reported with its name, but with
    // moveFocus false.
    return kind == MasterKind::ClientLevel || kind == MasterKind::SettlementAccount;
}

// Null, empty and all-space values count as blank. A number 0 becomes the text "0" and does not,
// so a TypeNo of 0 passes.
bool isBlank(const db::DataSet &record, const char *field)
{
    return record.value(QLatin1String(field)).toString().trimmed().isEmpty();
}

std::optional<RecordRefusal> kindSpecificCheck(MasterKind kind, const db::DataSet &record)
{
    // A null flag reads as 0, so only employees marked with 1 need a shop. PrepareRecordForSave
    // uses the same test to clear the shop of the others, so the two must change together.
    if (kind == MasterKind::Employee && record.value(QStringLiteral("QTEmployeeFlag")).toInt() == 1
        && isBlank(record, "ShopNo"))
        return RecordRefusal{QStringLiteral("ShopNo"), QStringLiteral("The shop of Shopping guide can not be empty")};
    if (kind == MasterKind::STInOutType) {
        const QVariant flag = record.value(QStringLiteral("InOutFlag"));
        // Null is tested separately because toInt() turns it into 0, which is a valid choice here;
        // without the test an unanswered question would pass as 0.
        if (flag.isNull() || (flag.toInt() != 0 && flag.toInt() != 1))
            return RecordRefusal{QStringLiteral("InOutFlag"), QStringLiteral("Please choose In-and-Out Warehouse Type !")};
    }
    return std::nullopt;
}

} // namespace

std::optional<RecordRefusal> CheckRecord(MasterKind kind, const db::DataSet &record)
{
    for (const RequiredField &required : requiredFields(kind))
        if (isBlank(record, required.field))
            return RecordRefusal{QLatin1String(required.field), QLatin1String(required.message), !keepsFocus(kind)};
    // Reached only when no required field is blank, so a missing name is reported before a missing
    // shop or direction.
    return kindSpecificCheck(kind, record);
}

} // namespace tvx::masterdata
