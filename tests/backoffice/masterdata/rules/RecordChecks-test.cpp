/*
 * Checks which value an editor's record is refused for, and with what text. A case names a master
 * kind and its fields; recordOf() turns the pairs into a one-row data set, CheckRecord returns the
 * first refusal or none, and the test compares field, message and focus flag. The last test covers
 * the text shown for a code that already exists.
 */
#include "backoffice/masterdata/rules/RecordChecks.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tvx;
using masterdata::MasterKind;

namespace {

// One record of an editor, given as "Field=value" pairs; "Field=" is an empty text and a
// field left out is null.
struct CheckCase {
    const char *what;
    MasterKind kind;
    QStringList fields;
    const char *refusedField;  // nullptr: the record passes
    const char *message;
    // Compared for refused records alone; the value given in a passing case has no effect.
    bool moveFocus;
};

void PrintTo(const CheckCase &c, std::ostream *out)
{
    *out << c.what;
}

// Splits each pair at the first '=': "EmployeeName= " gives the field EmployeeName with the text "
// ", and a later '=' would stay in the value.
db::DataSet recordOf(const QStringList &pairs)
{
    db::DataSet record;
    QList<QVariant> values;
    for (const QString &pair : pairs) {
        db::FieldInfo field;
        field.name = pair.section(QLatin1Char('='), 0, 0);
        record.addField(field);
        values << pair.section(QLatin1Char('='), 1);
    }
    // These fields may be left out of a case and are then added as null columns. A case that omits
    // a different field gets a record without that column. A field already given is skipped, so
    // that it is not added twice.
    for (const char *name : {"ShopNo", "QTEmployeeFlag", "InOutFlag", "TypeNo"})
        if (!record.hasField(QLatin1String(name))) {
            db::FieldInfo field;
            field.name = QLatin1String(name);
            record.addField(field);
            values << QVariant();
        }
    // The values have to stand in the order of the addField() calls, one for each field, which is
    // why both loops extend the two together.
    record.appendLoadedRow(values);
    record.first();
    return record;
}

class RecordCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RecordCheckTest, theFirstFailingCheckOfTheEditorIsReported)
{
    const CheckCase &c = GetParam();
    const auto refusal = masterdata::CheckRecord(c.kind, recordOf(c.fields));
    if (!c.refusedField) {
        EXPECT_FALSE(refusal) << refusal->message.toStdString();
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, QLatin1String(c.refusedField));
    EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    EXPECT_EQ(refusal->moveFocus, c.moveFocus);
}

// Cases with two blank fields pin the order of the checks: employees report the name first,
// warehouses and client levels the code. ShopNo is required when QTEmployeeFlag is 1. TypeNo is
// refused both when null, as for the settlement account, and when an empty text, as for the
// expense. Messages are compared character by character, so a changed text in the rules needs the
// same change here.
INSTANTIATE_TEST_SUITE_P(
    Editors, RecordCheckTest,
    ::testing::Values(
        CheckCase{"employee name before code", MasterKind::Employee, {"EmployeeName= ", "EmployeeCode="}, "EmployeeName",
                  "The name of employee can not be empty!", true},
        CheckCase{"employee code", MasterKind::Employee, {"EmployeeName=Li", "EmployeeCode="}, "EmployeeCode",
                  "The code of employee can not be empty!", true},
        CheckCase{"shopping guide without shop", MasterKind::Employee,
                  {"EmployeeName=Li", "EmployeeCode=001", "QTEmployeeFlag=1", "ShopNo="}, "ShopNo",
                  "The shop of Shopping guide can not be empty", true},
        CheckCase{"shopping guide with shop", MasterKind::Employee,
                  {"EmployeeName=Li", "EmployeeCode=001", "QTEmployeeFlag=1", "ShopNo=S1"}, nullptr, "", true},
        CheckCase{"employee who is no guide", MasterKind::Employee, {"EmployeeName=Li", "EmployeeCode=001"}, nullptr, "",
                  true},
        CheckCase{"supplier name", MasterKind::Supplier, {"SupplierName=", "SupplierCode=0001"}, "SupplierName",
                  "The name of supplier can not be empty", true},
        CheckCase{"client code", MasterKind::Client, {"ClientName=Zhang", "ClientCode="}, "ClientCode",
                  "The code of client can not be empty", true},
        CheckCase{"client level keeps the focus", MasterKind::ClientLevel, {"LevelCode=", "LevelName="}, "LevelCode",
                  "The level code can not be empty!", false},
        CheckCase{"warehouse code before name", MasterKind::Store, {"StoreCode=", "StoreName="}, "StoreCode",
                  "The code can not be  is empty!", true},
        CheckCase{"brand name", MasterKind::Brand, {"BrandCode=B1", "BrandName="}, "BrandName",
                  "The name of brand can not be empty!", true},
        CheckCase{"settlement account type", MasterKind::SettlementAccount,
                  {"AccSubjectCode=003", "AccSubjectName=Petty cash"}, "TypeNo", "The Type of account can not be empty!",
                  false},
        CheckCase{"expense type", MasterKind::Expense, {"ExpenseCode=01", "ExpenseName=Rent", "TypeNo="}, "TypeNo",
                  "The type can not be empty!", true},
        CheckCase{"in/out type name", MasterKind::STInOutType, {"Name="}, "Name", "The name can not be empty!", true},
        CheckCase{"in/out type direction", MasterKind::STInOutType, {"Name=Gift"}, "InOutFlag",
                  "Please choose In-and-Out Warehouse Type !", true},
        CheckCase{"in/out type complete", MasterKind::STInOutType, {"Name=Gift", "InOutFlag=1"}, nullptr, "", true}));

TEST(SameCodeMessage, theEditorsFailureMessageNamesTheCode)
{
    // The code is trimmed before it is put in brackets: " 0001 " gives [0001]. The supplier text
    // has an exclamation mark before the bracket and the employee text has none, so the wording
    // depends on the kind.
    EXPECT_EQ(masterdata::SameCodeMessage(MasterKind::Supplier, QStringLiteral(" 0001 ")),
              QStringLiteral("saving data has failed. The same code exists! [0001]"));
    EXPECT_EQ(masterdata::SameCodeMessage(MasterKind::Employee, QStringLiteral("E01")),
              QStringLiteral("saving data has failed. The same code exists [E01]"));
}

} // namespace
