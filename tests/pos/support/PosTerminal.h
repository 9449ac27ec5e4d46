#pragma once

#include "accountdb/SchemaTable.h"
#include "platform/db/Dialect.h"
#include "pos/rules/LocalStore.h"
#include "pos/rules/PosConnections.h"
#include "pos/rules/PosSettings.h"
#include "pos/rules/startup/PosStartUp.h"
#include "shared/routines/IniFile.h"
#include "shared/routines/PasswordHash.h"

#include "support/TestDb.h"

#include <QTemporaryDir>

#include <memory>

namespace tvx::test {

// A terminal and its world: a central book holding the tables the point of sale reads, a
// registry that names it as the book of the point of sale, the terminal's local file and its
// QTSet.ini. The book has shop 01 (warehouse S1) with cashier 001 (password "123", stored as a
// hash, all rights) and shop 02 with cashier 002; the local file holds what a download gave.
class PosTerminal {
public:
    explicit PosTerminal(const QString &bookPrefix = QStringLiteral("posbook")) : m_book(bookPrefix)
    {
        const QString hash = *frame::HashPassword(QStringLiteral("123"));
        m_rows = QStringLiteral(
                     "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('S1', 'S1', 'North store');"
                     "INSERT INTO QTShop (ShopNo, ShopCode, ShopName, StoreNo, IsRegist) VALUES ('01', 'A1', 'First shop', 'S1', 0);"
                     "INSERT INTO QTShop (ShopNo, ShopCode, ShopName, StoreNo, IsRegist) VALUES ('02', 'A2', 'Second shop', 'S9', 0);"
                     "INSERT INTO QTCashier (CashierNo, CashierCode, CashierName, Password, ShopNo) VALUES ('C1', '001', 'Ann', '%1', '01');"
                     "INSERT INTO QTCashier (CashierNo, CashierCode, CashierName, Password, ShopNo) VALUES ('C2', '002', 'Bob', '%1', '02');")
                     .arg(hash);
        for (int right = 1; right <= 18; ++right)
            m_rows += QStringLiteral("INSERT INTO QTCashierRight (CashierNo, RightID) VALUES ('C1', %1);").arg(right);
        db::Connection &book = m_book.connection();
        QString ddl;
        for (const char *table : {"JBStore", "QTShop", "QTCashier", "QTCashierRight", "QTSysSet", "JBOrgan"})
            ddl += pos::LocalTableDdl(QString::fromLatin1(table)) + QLatin1Char(';');
        for (const char *table : {"FZAffiche", "JBUser"})
            ddl += accountdb::tableSchemaDdl(QString::fromLatin1(table)) + QLatin1Char(';');
        check(book.executeScript(book.dialect().translateDdl(ddl)));
        check(book.executeScript(m_rows));
        db::Connection &registry = m_registry.connection();
        check(registry.executeScript(
            QStringLiteral("CREATE TABLE AccountInfo (AccountNo INTEGER, DBName VARCHAR(50), PosFlag SMALLINT)")));
        check(registry.execute(QStringLiteral("INSERT INTO AccountInfo VALUES (1, :DBName, 1)"),
                               {{QStringLiteral("DBName"), m_book.name()}}));
        check(pos::CreateLocalStore(localFile()));
    }

    QString iniFile() const { return m_dir.filePath(QStringLiteral("QTSet.ini")); }
    QString localFile() const { return m_dir.filePath(QStringLiteral("Tovex.db")); }
    QString logFolder() const { return m_dir.filePath(QStringLiteral("Log")); }
    ScratchCatalog &book() { return m_book; }
    ScratchCatalog &registry() { return m_registry; }

    // The login of the test server as [ConnectSet] holds it.
    static pos::ConnectSettings serverLogin()
    {
        const db::ServerParams s = testServerParams();
        if (s.kind == db::ServerKind::Sqlite)
            return {QStringLiteral("."), QStringLiteral("tovexpos"), QString()};
        return {QStringLiteral("%1:%2").arg(s.host).arg(s.port), s.user, s.password};
    }
    pos::StartUpPlaces places() const
    {
        return {iniFile(), localFile(), {}, testServerParams().dataFolder, m_registry.name()};
    }
    pos::CentralServer server() const
    {
        return {serverLogin(), {}, testServerParams().dataFolder, m_registry.name()};
    }

    // [ConnectSet] filled in, and optionally the terminal bound to shop 01.
    void writeSettings(bool bound)
    {
        check(pos::WriteConnectSettings(iniFile(), serverLogin()));
        if (bound)
            check(pos::WriteShopBinding(iniFile(), QStringLiteral("01"), QStringLiteral("S1")));
    }
    // The master rows of the book in the local file, as a download leaves them.
    void downloadMasterRows()
    {
        auto local = pos::OpenLocalStore(localFile());
        check(local ? Status() : Status::failure(local.error()));
        check((*local)->executeScript(m_rows));
    }
    // The stores of a terminal that started linked-net.
    std::unique_ptr<pos::PosConnections> linkedStores()
    {
        auto local = pos::OpenLocalStore(localFile());
        check(local ? Status() : Status::failure(local.error()));
        auto stores = std::make_unique<pos::PosConnections>(std::move(*local));
        check(stores->connectServer(server()));
        return stores;
    }

private:
    static void check(const Status &st)
    {
        if (!st)
            qFatal("point-of-sale test terminal: %s", qPrintable(st.error()));
    }
    template <typename T>
    static void check(const Result<T> &r)
    {
        check(Status::of(r));
    }

    QTemporaryDir m_dir;
    ScratchCatalog m_book;
    ScratchCatalog m_registry{QStringLiteral("posreg")};
    QString m_rows;
};

} // namespace tvx::test
