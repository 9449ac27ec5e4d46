// A list narrowed to a node of a type tree shows the records of that type and of all its
// sub-types, through the AutoCode prefix that the tree gives every node.

#include "backoffice/frame/forms/data/ListConditions.h"
#include "backoffice/frame/routines/metadata/TypeTree.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include "accountdb/Schema.h"
#include "platform/db/Connection.h"
#include "support/MessageRecorder.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace tvx;
using frame::TypeNode;

namespace {

std::string str(const QString &s) { return s.toStdString(); }

class TypeSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto st = accountdb::createBookSchema(db());
        // The test body is skipped if the schema cannot be created.
        ASSERT_TRUE(st) << str(st.error());
        login.OrgDptNo = QStringLiteral("1001");
    }
    db::Connection &db() { return m_catalog.connection(); }
    // Returns the stored node, because the tests need its generated key as the parent of further
    // nodes and its AutoCode for the selection. A failure is recorded and yields an empty node.
    TypeNode add(const QString &parent, const QString &name)
    {
        auto r = m_tree.addChild(login, parent, {{}, name, {}});
        EXPECT_TRUE(r) << str(r.error());
        return r ? *r : TypeNode();
    }
    // The goods points at its type by key alone; it holds no path, so its place in the tree is
    // known only through the type row.
    void addGoods(const QString &code, const TypeNode &type)
    {
        auto r = db().execute(QStringLiteral("INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, GoodsTypeNo) "
                                             "VALUES (:No, :Code, :Code, :Type)"),
                              {{"No", "100100" + code}, {"Code", code}, {"Type", type.key}});
        ASSERT_TRUE(r) << str(r.error());
    }
    // The path condition is applied to the joined type row. A goods is listed when the AutoCode of
    // its type starts with that of the chosen node, and sorting by code gives the lists a fixed
    // order to compare.
    QStringList goodsUnder(const TypeNode &type)
    {
        const frame::SqlCondition where = frame::TypePathCondition(db().dialect(), type.autoCode);
        auto codes = db().queryTexts(QStringLiteral("SELECT g.GoodsCode FROM JBGoods g JOIN JBGoodsType t "
                                                    "ON t.GoodsTypeNo = g.GoodsTypeNo WHERE %1 ORDER BY g.GoodsCode")
                                         .arg(where.text),
                                     where.params);
        EXPECT_TRUE(codes) << str(codes.error());
        return codes.valueOr({});
    }

    test::ScratchCatalog m_catalog;
    test::MessageRecorder messages;
    frame::LoginContext login;
    // Members are built in the order of declaration, so m_catalog must stay above the tree that
    // takes its connection. The tree is also built before SetUp creates the tables.
    frame::TypeTree m_tree{m_catalog.connection(), frame::GoodsTypeTable()};
};

TEST_F(TypeSelection, aTypeSelectsItsSubTypesAndNoSibling)
{
    // Parent 0 stands for the root. Clothes holds Shirts and Coats, Shirts holds Polo, and Shoes
    // is a second top node; each type gets one goods.
    const TypeNode clothes = add("0", "Clothes");
    const TypeNode shirts = add(clothes.key, "Shirts");
    const TypeNode polo = add(shirts.key, "Polo");
    const TypeNode coats = add(clothes.key, "Coats");
    const TypeNode shoes = add("0", "Shoes");
    addGoods("0001", clothes);
    addGoods("0002", shirts);
    addGoods("0003", polo);
    addGoods("0004", coats);
    addGoods("0005", shoes);

    EXPECT_EQ(goodsUnder(clothes), QStringList({"0001", "0002", "0003", "0004"}));
    // Coats shares the path of Clothes with Shirts but not the part that Shirts adds, so 0004 is
    // missing here while 0003 from Polo, one level down, is found.
    EXPECT_EQ(goodsUnder(shirts), QStringList({"0002", "0003"}));
    EXPECT_EQ(goodsUnder(polo), QStringList({"0003"}));
    EXPECT_EQ(goodsUnder(shoes), QStringList({"0005"}));
}

} // namespace
