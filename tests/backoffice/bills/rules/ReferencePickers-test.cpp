/*
 * Checks how a picked master-data row is copied into a bill header or line, and how the reference
 * is cleared again. The header cases run through one parameterised test that fills a header from a
 * picked row, looks at the touched and untouched fields, then clears the same header. A separate
 * test covers the line side: the comparison of sending and receiving account and the lookup of a
 * reference by field name.
 */
#include "backoffice/bills/rules/pickers/ReferencePickers.h"

#include <gtest/gtest.h>

using namespace tvx;
using namespace tvx::bills;

namespace {

// Every field starts as the text "old", so a field that was never written can be told from one
// that was filled, set to null or emptied.
db::DataSet oneRow(const QStringList &fields)
{
    QList<db::FieldInfo> infos;
    for (const QString &name : fields) {
        db::FieldInfo f;
        f.name = name;
        f.type = QMetaType::QString;
        infos << f;
    }
    db::DataSet rows(infos);
    rows.appendLoadedRow(QList<QVariant>(fields.size(), QStringLiteral("old")));
    rows.first();
    return rows;
}

// Null and empty are listed apart because clearing treats them differently: a field in
// nullAfterClear must have no value, one in emptyAfterClear must hold an empty text that is not
// null.
struct HeaderCase {
    HeaderReference reference;
    QStringList headerFields;
    QStringList pickedFields;                  // the master-data row, each field holding "new:<field>"
    QList<std::pair<QString, QString>> filled; // header field, source field of the picked row
    QStringList nullAfterClear;
    QStringList emptyAfterClear;
};

class HeaderReferenceTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderReferenceTest, fillsTheListedFieldsTheHeaderHasAndClearsAsTheReferenceSays)
{
    const HeaderCase &c = GetParam();
    const ReferencePicker &picker = HeaderReferencePicker(c.reference);
    db::DataSet picked = oneRow(c.pickedFields);
    // The value carries the name of its source, so a field copied from the wrong column shows up:
    // InStoreNo must read "new:StoreNo".
    for (const QString &f : c.pickedFields)
        picked.setValue(f, QStringLiteral("new:") + f);
    db::DataSet header = oneRow(c.headerFields);

    ASSERT_TRUE(FillReference(picker, picked, header));
    // Starts with all header fields and loses each one that was filled; whatever remains must
    // still read "old", which catches a copy into a field the case does not list.
    QStringList untouched = c.headerFields;
    for (const auto &[target, source] : c.filled) {
        EXPECT_EQ(header.text(target), QStringLiteral("new:") + source) << qPrintable(target);
        untouched.removeAll(target);
    }
    for (const QString &f : untouched)
        EXPECT_EQ(header.text(f), QStringLiteral("old")) << qPrintable(f);

    // Clears the header that was just filled, so the checks below see picked values go and not the
    // initial "old".
    ASSERT_TRUE(ClearReference(picker, header));
    for (const QString &f : c.nullAfterClear)
        EXPECT_TRUE(header.isNull(f)) << qPrintable(f);
    for (const QString &f : c.emptyAfterClear) {
        // The text of a null field could also read as empty, so the null check is needed to tell
        // the two apart.
        EXPECT_FALSE(header.isNull(f)) << qPrintable(f);
        EXPECT_EQ(header.text(f), QString()) << qPrintable(f);
    }
}

// In the InStore case the header also has a StoreNo, the very name of the source column, and it
// must stay "old" because the picked number belongs in InStoreNo. Supplier, Account and Handler
// rows offer a column the header lacks, which is passed over without an error.
INSTANTIATE_TEST_SUITE_P(
    Tags, HeaderReferenceTest,
    ::testing::Values(
        // The header has the address but no contact person: only what it has is copied.
        HeaderCase{HeaderReference::Supplier,
                   {"SupplierNo", "SupplierName", "Address", "Memo"},
                   {"SupplierNo", "SupplierCode", "SupplierName", "Address", "LinkMan"},
                   {{"SupplierNo", "SupplierNo"}, {"SupplierName", "SupplierName"}, {"Address", "Address"}},
                   {"SupplierNo", "SupplierName"},
                   {}},
        HeaderCase{HeaderReference::Store,
                   {"StoreNo", "StoreCode", "StoreName"},
                   {"StoreNo", "StoreCode", "StoreName"},
                   {{"StoreNo", "StoreNo"}, {"StoreCode", "StoreCode"}, {"StoreName", "StoreName"}},
                   {"StoreNo"},
                   {"StoreCode", "StoreName"}},
        HeaderCase{HeaderReference::InStore,
                   {"InStoreNo", "InStoreCode", "InStoreName", "StoreNo"},
                   {"StoreNo", "StoreCode", "StoreName"},
                   {{"InStoreNo", "StoreNo"}, {"InStoreCode", "StoreCode"}, {"InStoreName", "StoreName"}},
                   {"InStoreNo"},
                   {"InStoreCode", "InStoreName"}},
        HeaderCase{HeaderReference::Account,
                   {"RePayType", "RePayName"},
                   {"AccSubjectNo", "AccSubjectCode", "AccSubjectName"},
                   {{"RePayType", "AccSubjectNo"}, {"RePayName", "AccSubjectName"}},
                   {"RePayType"},
                   {"RePayName"}},
        HeaderCase{HeaderReference::Handler,
                   {"EmployeeNo", "EmployeeName"},
                   {"EmployeeNo", "EmployeeCode", "EmployeeName"},
                   {{"EmployeeNo", "EmployeeNo"}, {"EmployeeName", "EmployeeName"}},
                   {"EmployeeNo", "EmployeeName"},
                   {}}));

TEST(LineReferenceTest, sendingAndReceivingAccountsMustDiffer)
{
    db::DataSet line = oneRow({"OutRePayType", "OutRePayName", "InRePayType", "InRePayName", "RePayName"});
    // Only the sending account gets a new name; the receiving one still holds "old", so the two
    // directions give different answers for "Till".
    line.setValue(QStringLiteral("OutRePayName"), QStringLiteral("Till"));
    EXPECT_TRUE(SameAsOtherAccount(LineReference::InAccount, line, QStringLiteral("Till")));
    EXPECT_FALSE(SameAsOtherAccount(LineReference::InAccount, line, QStringLiteral("Bank")));
    EXPECT_FALSE(SameAsOtherAccount(LineReference::OutAccount, line, QStringLiteral("Till")))
        << "the receiving account still holds its old name";
    // A plain Account has no opposite side, so no name can clash with it.
    EXPECT_FALSE(SameAsOtherAccount(LineReference::Account, line, QStringLiteral("Till")));

    // Field names are matched without regard to letter case. A name column leads to its reference,
    // but ExpenseCode leads to none.
    EXPECT_EQ(LineReferenceOfField(QStringLiteral("inrepayname")), LineReference::InAccount);
    EXPECT_EQ(LineReferenceOfField(QStringLiteral("ExpenseName")), LineReference::Expense);
    EXPECT_EQ(LineReferenceOfField(QStringLiteral("ExpenseCode")), std::nullopt);
}

} // namespace
