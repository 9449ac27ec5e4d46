/*
 * Describes the simple code tables as constants and deletes rows from any of them by one routine.
 * Each description carries the table's key, code and name fields and the columns to show, from
 * which the SQL text is put together. Deletion asks about system rows and references first, so
 * that the user gets the fitting reason, and then relies on the database for what remains.
 */
#include "backoffice/crm/rules/CodeTables.h"

#include "backoffice/crm/rules/References.h"
#include "platform/db/Connection.h"

namespace tvx::crm {

namespace {

// An empty code field leaves out the Code column and a null memoCaption leaves out Memo: Client
// Level shows Code and Name, Client Kind shows Name and Memo.
CodeTable named(const char *entry, const char *page, const char *table, const char *key, const char *code,
                const char *name, const char *memoCaption = "Memo")
{
    CodeTable t{QString::fromUtf8(entry), QString::fromUtf8(page), QLatin1String(table), QLatin1String(key),
                QLatin1String(code), QLatin1String(name), {}};
    if (!t.codeField.isEmpty())
        t.columns.append({t.codeField, QStringLiteral("Code")});
    t.columns.append({t.nameField, QStringLiteral("Name")});
    if (memoCaption)
        t.columns.append({QStringLiteral("Memo"), QString::fromUtf8(memoCaption)});
    return t;
}

} // namespace

// QString::arg replaces only %1, so the %s stays in the text for the caller to fill.
QString CodeTable::sql() const { return QStringLiteral("SELECT a.* FROM %1 a WHERE (%s)").arg(table); }

const QList<CodeTable> &codeTables()
{
    static const QList<CodeTable> tables{
        named("Client Level", "客 户 等 级", "JBClientLevel", "ClientLevelNo", "LevelCode", "LevelName", nullptr),
        named("Client Reource", "客 户 来 源", "KHBSourece", "KHSoureceNo", "KHSoureceCode", "KHSoureceName"),
        named("Client State", "客 户 状 态", "KHBStatus", "KHStatusNo", "KHStatusCode", "KHStatusNAme", "备注"),
        named("Client Kind", "客户类型", "KHBClientKind", "ClientKindNo", "", "ClientKindName"),
        named("Industry type", "行业类型", "KHBIndustry", "IndustryNo", "", "IndustryName"),
        named("Credit rank", "信用等级", "KHBCreditLevel", "CreditNo", "", "CreaditNAme"),
        named("contact Method", "联 系 方 式", "KHContactMeans", "CMeansNo", "", "CMeansName"),
        named("contact Kind", "联 系 性 质", "KHContactKind", "CKindNo", "", "CKindNAme"),
        named("Opportunity Type", "机 会 等 级", "KHBChanceLevel", "ChanceLevelNo", "", "ChanceLeveName"),
        named("visit Type", "回 访 类 型", "KHBInterviewType", "InteviewTypeNo", "", "InteviewTypeName"),
    };
    return tables;
}

// Checks and deletion share one transaction; each refusal returns before the commit.
Status DeleteCode(db::Connection &connection, const CodeTable &table, const QString &key)
{
    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    const auto columns = connection.columnNames(table.table);
    if (!columns)
        return Status::failure(columns.error());
    // Not every code table need have SysFlag, and selecting a column that does not exist would
    // fail, so the columns are looked up first.
    if (columns->contains(QStringLiteral("SysFlag"), Qt::CaseInsensitive)) {
        // A null flag reads as 0, an ordinary row that may be deleted.
        const auto sys = connection.scalar(
            QStringLiteral("SELECT COALESCE(SysFlag, 0) FROM %1 WHERE %2 = :Key").arg(table.table, table.keyField),
            {{QStringLiteral("Key"), key}});
        if (!sys)
            return Status::failure(sys.error());
        if (sys->toInt() == 1)
            return Status::failure(QLatin1String(CodeSystemRowText));
    }
    const auto used = IsKeyReferenced(connection, table.table, table.keyField, key);
    if (!used)
        return Status::failure(used.error());
    if (*used)
        return Status::failure(QLatin1String(CodeInUseText));
    const auto deleted = connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :Key").arg(table.table, table.keyField), {{QStringLiteral("Key"), key}});
    // A row that came to be referenced after the check can still be refused by a constraint, hence
    // the same text for a failed delete or commit.
    if (!deleted || !tx.commit())
        return Status::failure(QLatin1String(CodeInUseText));
    return {};
}

} // namespace tvx::crm
