/*
 * Exercises TypeTree on a scratch database that holds the book schema: adding, renaming, deleting
 * and exporting nodes of the type tables. A node has a key, an operator-visible code, a name, its
 * parent's key and a path, autoCode, made of the parent's path followed by its own key. Parent "0"
 * stands for the top level. A TypeTree is bound to one connection and one TypeTreeTable, so the
 * same checks run on several tables by passing another table description.
 */
#include "backoffice/frame/routines/metadata/TypeTree.h"

#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/excel/WorksheetReader.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>
#include <vector>

using namespace tvx;
using frame::TypeNode;
using frame::TypeTree;
using frame::TypeTreeTable;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// The members are public because the lambdas of RefusalCase, which are not members of the fixture,
// call add and exec through a reference to it.
class TypeTreeTest : public ::testing::Test {
public:
    void SetUp() override
    {
        auto st = accountdb::createBookSchema(db());
        ASSERT_TRUE(st) << str(st.error());
        // New keys begin with this number: the first expense type added below gets the key
        // 10010001.
        login.OrgDptNo = QStringLiteral("1001");
    }
    db::Connection &db() { return m_catalog.connection(); }
    void exec(const QString &sql)
    {
        auto r = db().execute(sql);
        // ASSERT_TRUE leaves only exec when the statement fails; the calling test is marked as
        // failed but goes on.
        ASSERT_TRUE(r) << str(sql) << ": " << str(r.error());
    }
    TypeNode add(TypeTree &tree, const QString &parent, const QString &name, const QString &code = {})
    {
        auto r = tree.addChild(login, parent, {code, name, {}});
        EXPECT_TRUE(r) << str(r.error());
        // A failed add gives an empty node instead of reading the missing value, so the test can
        // run to its end and report the error text above.
        return r ? *r : TypeNode();
    }
    int count(const QString &table)
    {
        // A failing query gives -1, a count no table can have.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).valueOr(-1).toInt();
    }

    test::ScratchCatalog m_catalog;
    test::MessageRecorder messages;
    frame::LoginContext login;
};

// Every type table of the back office: its columns exist and its paths are built alike.
class TypeTreeOfEachTable : public TypeTreeTest, public ::testing::WithParamInterface<TypeTreeTable (*)()> {};

TEST_P(TypeTreeOfEachTable, childPathsExtendTheParentsPath)
{
    // The parameter is a function pointer, so the first pair of parentheses fetches it and the
    // second builds the table description inside the test, not while the test list is set up.
    TypeTree tree(db(), GetParam()());
    const TypeNode top = add(tree, QStringLiteral("0"), QStringLiteral("Top"));
    const TypeNode child = add(tree, top.key, QStringLiteral("Child"));
    const TypeNode grandChild = add(tree, child.key, QStringLiteral("Grandchild"));

    EXPECT_EQ(top.key.size(), 8);
    EXPECT_EQ(str(top.parentNo), "0");
    EXPECT_EQ(top.autoCode, top.key);
    EXPECT_EQ(child.parentNo, top.key);
    EXPECT_EQ(child.autoCode, top.key + child.key);
    // Three levels of eight-character keys: 3 * 8 = 24.
    EXPECT_EQ(grandChild.autoCode.size(), 24);
    EXPECT_EQ(grandChild.autoCode, child.autoCode + grandChild.key);

    const auto stored = tree.node(grandChild.key);
    ASSERT_TRUE(stored) << str(stored.error());
    EXPECT_EQ(stored->autoCode, grandChild.autoCode);
    EXPECT_EQ(stored->parentNo, child.key);
    EXPECT_EQ(str(stored->name), "Grandchild");
}

INSTANTIATE_TEST_SUITE_P(Tables, TypeTreeOfEachTable,
                         ::testing::Values(&frame::GoodsTypeTable, &frame::SupplierTypeTable, &frame::ClientTypeTable,
                                           &frame::DepartmentTable, &frame::AccountObjTable,
                                           &frame::ExpenseTypeTable));

// The shipped parent's path is the five characters 10002, so the child's path is 10002 followed by
// 10010001, 13 characters in all. Path lengths are therefore not always multiples of eight, and a
// node's depth cannot be had by dividing the length.
TEST_F(TypeTreeTest, aChildOfAShippedExpenseTypeTakesItsShortPathAsPrefix)
{
    TypeTree tree(db(), frame::ExpenseTypeTable());
    const TypeNode rent = add(tree, QStringLiteral("10002"), QStringLiteral("Rent"));
    EXPECT_EQ(str(rent.key), "10010001");
    EXPECT_EQ(str(rent.autoCode), "1000210010001");
}

TEST_F(TypeTreeTest, codesAreProposedCheckedAndTrimmed)
{
    TypeTree tree(db(), frame::GoodsTypeTable());
    // A node added without a code gets the next number after the highest numeric one, in three
    // digits. After 001, 012 and A99 the proposal is 013: the gap from 002 to 011 is not filled
    // and the lettered code does not count.
    EXPECT_EQ(str(add(tree, "0", "First").code), "001");
    add(tree, "0", "Twelfth", "012");
    add(tree, "0", "Lettered", "A99");
    EXPECT_EQ(str(add(tree, "0", "Next").code), "013");
    EXPECT_EQ(str(add(tree, "0", "  Padded  ", " 100 ").name), "Padded");

    const int rows = count("JBGoodsType");
    // The code is compared after trimming, so " 012" meets the stored 012. The next attempt shows
    // that letter case makes no difference either: a99 meets A99.
    const auto same = tree.addChild(login, "0", {" 012", "Again", {}});
    ASSERT_FALSE(same);
    EXPECT_EQ(str(same.error()), frame::TypeSameCodeText);
    const auto sameLetters = tree.addChild(login, "0", {"a99", "Again", {}});
    ASSERT_FALSE(sameLetters);
    EXPECT_EQ(str(sameLetters.error()), frame::TypeSameCodeText);
    const auto unnamed = tree.addChild(login, "0", {"200", "   ", {}});
    ASSERT_FALSE(unnamed);
    EXPECT_EQ(str(unnamed.error()), frame::TypeNameEmptyText);
    // None of the three refused adds may leave a row behind.
    EXPECT_EQ(count("JBGoodsType"), rows);
}

// Workstations adding nodes without codes at the same moment, each on its own connection:
// every node gets a key and a proposed code of its own.
TEST_F(TypeTreeTest, concurrentAddsTakeDistinctKeysAndCodes)
{
    constexpr int Writers = 4;
    constexpr int PerWriter = 5;
    // Both vectors get their full size before the threads start, so each thread writes only to its
    // own element and needs no lock.
    std::vector<std::vector<TypeNode>> added(Writers);
    std::vector<QString> errors(Writers);
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w)
        threads.emplace_back([&, w] {
            auto connection = m_catalog.newConnection();
            TypeTree tree(*connection, frame::ClientTypeTable());
            // A transaction that cannot even begin within the busy timeout took nothing and
            // is tried again, as an operator would save again.
            for (int i = 0, failures = 0; i < PerWriter && failures < 3;) {
                const auto node = tree.addChild(login, "0", {{}, QStringLiteral("W%1-%2").arg(w).arg(i), {}});
                if (node) {
                    added[w].push_back(*node);
                    ++i;
                } else {
                    errors[w] = node.error();
                    ++failures;
                }
            }
        });
    // The results may be read only after every writer has been joined.
    for (auto &t : threads)
        t.join();
    std::set<QString> keys;
    std::set<QString> codes;
    for (int w = 0; w < Writers; ++w) {
        // A writer that gave up has fewer than five nodes, and the message shows the last error it
        // met.
        ASSERT_EQ(added[w].size(), size_t(PerWriter)) << str(errors[w]);
        for (const TypeNode &node : added[w]) {
            keys.insert(node.key);
            codes.insert(node.code);
        }
    }
    EXPECT_EQ(keys.size(), size_t(Writers * PerWriter));
    EXPECT_EQ(codes.size(), size_t(Writers * PerWriter));
    // The set sorts the codes as text, which matches their numeric order because they have three
    // digits each. Twenty distinct codes ending at 020 mean that the numbers were handed out
    // without a gap.
    EXPECT_EQ(str(*codes.rbegin()), "020");
}

TEST_F(TypeTreeTest, aChildOfAVanishedParentIsRefused)
{
    TypeTree tree(db(), frame::GoodsTypeTable());
    const int rows = count("JBGoodsType");
    // The parent key is not in the table. The add must fail without storing a node whose path has
    // no beginning.
    EXPECT_FALSE(tree.addChild(login, "10019999", {{}, "Orphan", {}}));
    EXPECT_EQ(count("JBGoodsType"), rows);
}

TEST_F(TypeTreeTest, modifyKeepsThePathAndRefusesAnotherNodesCode)
{
    TypeTree tree(db(), frame::AccountObjTable());
    const TypeNode a = add(tree, "0", "A", "100");
    const TypeNode b = add(tree, a.key, "B", "101");

    // Further columns travel beside code and name as pairs of column name and value; nodeRow reads
    // them back, since the node itself is compared only by its code, name and path here.
    db::Params memo{{QStringLiteral("Memo"), QStringLiteral("kept")}};
    const auto renamed = tree.modify(b.key, {"102", "B renamed", memo});
    ASSERT_TRUE(renamed) << str(renamed.error());
    const auto stored = tree.node(b.key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(str(stored->code), "102");
    EXPECT_EQ(str(stored->name), "B renamed");
    // The path is built from keys, so a new code or name leaves it as it was, and the paths of
    // nodes further down stay valid.
    EXPECT_EQ(stored->autoCode, b.autoCode);
    EXPECT_EQ(str(tree.nodeRow(b.key)->value(0, "Memo").toString()), "kept");

    // 100 is the code of node A, the parent, so the check covers nodes at other levels of the tree
    // too.
    const auto clash = tree.modify(b.key, {"100", "B", {}});
    ASSERT_FALSE(clash);
    EXPECT_EQ(str(clash.error()), frame::TypeSameCodeText);
    EXPECT_TRUE(tree.modify(b.key, {"102", "B", {}})) << "its own code is no clash";
    // The name of a further column becomes part of the statement and cannot be bound like a value,
    // so a text that is no column name has to make the change fail.
    EXPECT_FALSE(tree.modify(b.key, {"102", "B", {{"Memo; DROP TABLE JBAccountObj", "x"}}}));
}

// A delete that is refused and the message it gives; `use` makes the node `key` busy.
struct RefusalCase {
    const char *name;
    // Builds the table description when the test runs, which lets a case alter it first.
    TypeTreeTable (*table)();
    std::function<void(TypeTreeTest &, TypeTree &, const QString &key)> use;
    // The exact text that remove has to return.
    const char *expected;
};

class TypeTreeDeleteRefusal : public TypeTreeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TypeTreeDeleteRefusal, leavesTheNode)
{
    TypeTree tree(db(), GetParam().table());
    const TypeNode node = add(tree, "0", "Busy");
    GetParam().use(*this, tree, node.key);
    const QString table = tree.table().table;
    // Counted after `use`, because the subTypes case adds a second node to the same table.
    const int rows = count(table);
    const Status st = tree.remove(node.key);
    ASSERT_FALSE(st);
    EXPECT_EQ(str(st.error()), GetParam().expected);
    EXPECT_EQ(count(table), rows);
    EXPECT_TRUE(tree.node(node.key));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeTreeDeleteRefusal,
    ::testing::Values(
        RefusalCase{"subTypes", &frame::ClientTypeTable,
                    [](TypeTreeTest &t, TypeTree &tree, const QString &key) { t.add(tree, key, "Child"); },
                    frame::TypeHasChildrenText},
        RefusalCase{"goodsOfTheType", &frame::GoodsTypeTable,
                    [](TypeTreeTest &t, TypeTree &, const QString &key) {
                        t.exec("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, GoodsTypeNo) VALUES "
                               "('1001000001', '00001', 'Shirt', '" + key + "')");
                    },
                    frame::TypeInUseText},
        RefusalCase{"employeeOfTheDepartment", &frame::DepartmentTable,
                    [](TypeTreeTest &t, TypeTree &, const QString &key) {
                        t.exec("INSERT INTO JBEmployee (EmployeeNo, EmployeeCode, EmployeeName, DepartmentNo) VALUES "
                               "('1001000001', '001', 'Li', '" + key + "')");
                    },
                    frame::TypeInUseText},
        RefusalCase{"systemSubject", &frame::AccountObjTable,
                    [](TypeTreeTest &t, TypeTree &tree, const QString &key) {
                        // The flag is set by a direct statement behind the tree's back; remove has
                        // to go by the stored row to notice it.
                        t.exec("UPDATE JBAccountObj SET SysFlag = 1 WHERE TypeNo = '" + key + "'");
                        EXPECT_TRUE(tree.node(key));
                    },
                    frame::SystemTypeText},
        RefusalCase{"refusedByTheDatabase",
                    // The supplier is unknown to the checks here, so only the database's
                    // reference to the type stops the delete.
                    [] {
                        TypeTreeTable t = frame::SupplierTypeTable();
                        // remove still has to return the in-use text, so an error of the
                        // database's foreign key reaches the operator in the same words as a
                        // reference found beforehand.
                        t.references.clear();
                        return t;
                    },
                    [](TypeTreeTest &t, TypeTree &, const QString &key) {
                        t.exec("INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, SupplierTypeNo) VALUES "
                               "('1001000001', '0001', 'Mill', '" + key + "')");
                    },
                    frame::TypeInUseText}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TypeTreeTest, aFreeLeafIsDeletedAndTheShippedExpenseBranchesStay)
{
    TypeTree goods(db(), frame::GoodsTypeTable());
    const TypeNode top = add(goods, "0", "Top");
    const TypeNode leaf = add(goods, top.key, "Leaf");
    // The order matters: while the leaf exists, deleting its parent would be refused.
    ASSERT_TRUE(goods.remove(leaf.key));
    EXPECT_FALSE(goods.node(leaf.key));
    ASSERT_TRUE(goods.remove(top.key)) << "without its child the parent is a leaf";

    TypeTree expense(db(), frame::ExpenseTypeTable());
    // These two branches come with the book schema, so the test does not add them; no flag has to
    // be set for them to be refused.
    for (const char *key : {"10001", "10002"}) {
        const Status st = expense.remove(key);
        ASSERT_FALSE(st) << key;
        EXPECT_EQ(str(st.error()), frame::SystemTypeText);
    }
}

TEST_F(TypeTreeTest, exportWritesTheWholeTableWithAHeader)
{
    TypeTree tree(db(), frame::SupplierTypeTable());
    const TypeNode top = add(tree, "0", "Mills", "001");
    const TypeNode child = add(tree, top.key, "Cotton mills", "002");
    QTemporaryDir dir;
    const QString file = dir.filePath("types.xls");
    const Status st = tree.exportTo(file);
    ASSERT_TRUE(st) << str(st.error());

    const auto reader = excel::WorksheetReader::forFile(file);
    ASSERT_TRUE(reader) << str(reader.error());
    const auto sheets = (*reader)->read(file);
    // The error is read only when the result holds one; a successful read with another number of
    // sheets gives an empty text here.
    ASSERT_TRUE(sheets && sheets->size() == 1) << str(sheets ? QString() : sheets.error());
    const excel::Sheet &sheet = sheets->first();
    // The header line is not counted as a record: two nodes give two records, numbered from 0.
    ASSERT_EQ(sheet.recordCount(), 2);
    EXPECT_EQ(str(sheet.value(0, "SupplierTypeName").toString()), "Mills");
    // The child is the second record. Its path and parent key have to come back as text, digit for
    // digit, and the path alone has 16 digits, more than a spreadsheet number keeps exactly.
    EXPECT_EQ(sheet.value(1, "AutoCode").toString(), child.autoCode);
    EXPECT_EQ(sheet.value(1, "ParentNo").toString(), top.key);
}

} // namespace
