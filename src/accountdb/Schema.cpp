#include "accountdb/Schema.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <QRegularExpression>

// Resources of a static library are registered only when something refers to them.
static void initAccountDbResources()
{
    Q_INIT_RESOURCE(accountdb);
}

namespace tvx::accountdb {

namespace {

// One schema file and one data file per subsystem or module, in dependency order: a table is
// created after the tables it refers to.
const char *const kModules[] = {
    "system",
    "rights",
    "metadata",
    "masterdata",
    "parties",
    "frontdesk",
    "goods",
    "colorsize",
    "goodscode",
    "finance",
    "stock",
    "bills",
    "cwbills",
    "goodsmatrix",
    "books",
    "admin",
    "crm",
    "workbench",
    "reports",
    "reports_a",
    "reports_b",
};

// The print templates every book ships with (IsDefault 1), each a .frf file of our format.
struct ShippedReport {
    const char *moduleNo;
    const char *reportName;
    const char *file;
};
const ShippedReport kReports[] = {
    {"frmSupplierInfo", "供应商列表", "frmSupplierInfo.frf"},
    {"frmPrintBarcode", "条码标签 40×30", "frmPrintBarcode.frf"},
};

QByteArray readResourceBytes(const QString &path)
{
    static const bool registered = (initAccountDbResources(), true);
    Q_UNUSED(registered);
    QFile file(path);
    // The files are compiled in; a missing one is a broken build, not a run-time condition.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("account-book resource %s is missing", qPrintable(path));
    return file.readAll();
}

QString readResource(const QString &path) { return QString::fromUtf8(readResourceBytes(path)); }

Status insertShippedReports(db::Connection &connection)
{
    for (const ShippedReport &report : kReports) {
        const auto inserted = connection.execute(
            QStringLiteral("INSERT INTO XTReport (ReportName, ModuleNo, Report, IsDefault) VALUES (:name, :module, :report, 1)"),
            {{QStringLiteral("name"), QString::fromUtf8(report.reportName)},
             {QStringLiteral("module"), QString::fromLatin1(report.moduleNo)},
             {QStringLiteral("report"), readResourceBytes(QStringLiteral(":/accountdb/reports/%1").arg(QLatin1String(report.file)))}});
        if (!inserted)
            return Status::of(inserted);
    }
    return {};
}

QString joinedFiles(const QString &folder)
{
    QString text;
    for (const char *module : kModules) {
        text += readResource(QStringLiteral(":/accountdb/%1/%2.sql").arg(folder, QLatin1String(module)));
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

QString portableSchemaDdl()
{
    return joinedFiles(QStringLiteral("schema"));
}

QString seedDataSql()
{
    return joinedFiles(QStringLiteral("data"));
}

Status createBookSchema(db::Connection &connection)
{
    db::Transaction tx(connection);
    if (!tx.started())
        return tx.beginStatus();
    if (connection.kind() == db::ServerKind::Postgres) {
        // The case-insensitive text type; a trusted extension, so the book's owner may add it.
        if (auto st = connection.executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")); !st)
            return st;
    }
    if (auto st = connection.executeScript(connection.dialect().translateDdl(portableSchemaDdl())); !st)
        return Status::failure(QStringLiteral("Creating the account-book tables failed: %1").arg(st.error()));
    if (auto st = connection.executeScript(seedDataSql()); !st)
        return Status::failure(QStringLiteral("Writing the shipped rows of the account book failed: %1").arg(st.error()));
    if (auto st = insertShippedReports(connection); !st)
        return Status::failure(QStringLiteral("Writing the shipped print templates failed: %1").arg(st.error()));
    return tx.commit();
}

QStringList bookTables()
{
    static const QRegularExpression createTable(QStringLiteral("\\bCREATE\\s+TABLE\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    auto it = createTable.globalMatch(portableSchemaDdl());
    while (it.hasNext())
        tables << it.next().captured(1);
    return tables;
}

} // namespace tvx::accountdb
