/*
 * Looks up sent messages by period and by sender and receiver name and lists them in a read-only
 * grid. IniForm has to run before a search can work: it sets the period from the server's clock
 * and loads the statement into m_reportSql, and Search returns false while that is empty. Search
 * turns the filter fields into conditions with named parameters, fills their text into the
 * statement and runs it. The rows and the explaining line are replaced together, after the query
 * has succeeded.
 */
#include "backoffice/frame/forms/desk/TfrmQryOAMSG.h"

#include "backoffice/frame/forms/data/DataGridColumns.h"
#include "backoffice/frame/routines/common/DatePeriods.h"
#include "backoffice/frame/routines/common/ServerTime.h"
#include "backoffice/frame/routines/desk/DeskQueries.h"
#include "backoffice/frame/routines/metadata/ConditionWhere.h"
#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "shared/routines/MessageBoxes.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// The same key serves the form's data SQL, the statement lookup and the grid set-up in IniForm.
const QString DataKey = QStringLiteral("SQLQryOAMSG");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

QDateEdit *dateEdit(const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(DateFormat);
    edit->setCalendarPopup(true);
    return edit;
}

// A name of the quick filter: the whole name, without regard to letter case.
SqlCondition nameCondition(const QString &column, const QString &param, const QString &name)
{
    // A blank name gives an empty condition instead of a comparison with an empty string.
    if (name.trimmed().isEmpty())
        return {};
    // For column b.UserName, parameter OASender and the name " Ann " the text is "b.UserName =
    // :OASender" and the bound value "Ann". What the user typed travels as a parameter and does
    // not enter the SQL text.
    return {QStringLiteral("%1 = :%2").arg(column, param), {{param, name.trimmed()}}};
}

} // namespace

TfrmQryOAMSG::TfrmQryOAMSG(QWidget *parent)
    : TfrmRootMDI(parent), m_grid(new grid::DataGrid(this)), m_begin(dateEdit("dtBeginDate", this)),
      m_end(dateEdit("dtEndDate", this)), m_sender(new QLineEdit(this)), m_receiver(new QLineEdit(this)),
      m_explain(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Query OA Message"));
    setMDataSQL(DataKey);
    m_grid->setObjectName(QStringLiteral("dbgReport"));
    m_grid->setReadOnly(true);
    m_grid->setRowSelect(true);
    // The grid works on the address of m_rows, so Search assigns new rows into that same object.
    m_grid->setDataSet(&m_rows);
    m_sender->setObjectName(QStringLiteral("suiedtSupplierCode"));
    m_receiver->setObjectName(QStringLiteral("suiEdit1"));
    m_explain->setObjectName(QStringLiteral("lblExplain"));
    auto *search = new QPushButton(QStringLiteral("Search"), this);
    search->setObjectName(QStringLiteral("suiBtQuery"));
    search->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, &TfrmQryOAMSG::Search);

    auto *filter = new QWidget(this);
    filter->setObjectName(QStringLiteral("pnlSimpleQuery"));
    auto *row = new QHBoxLayout(filter);
    row->addWidget(new QLabel(QStringLiteral("Sent Date From "), filter));
    row->addWidget(m_begin);
    row->addWidget(new QLabel(QStringLiteral("发送结束日期"), filter));
    row->addWidget(m_end);
    row->addWidget(new QLabel(QStringLiteral("Sent Operator"), filter));
    row->addWidget(m_sender);
    row->addWidget(new QLabel(QStringLiteral("Receive Operator"), filter));
    row->addWidget(m_receiver);
    row->addWidget(search);
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(filter);
    layout->addWidget(m_explain);
    layout->addWidget(m_grid, 1);
    resize(900, 520);
}

// Members are destroyed before the QWidget base deletes its child widgets, so without this the
// grid would for a moment outlive the data set it points to.
TfrmQryOAMSG::~TfrmQryOAMSG() { m_grid->setDataSet(nullptr); }

void TfrmQryOAMSG::IniForm()
{
    TfrmRootMDI::IniForm();
    // Leaving here keeps m_reportSql empty, which turns the Search button into a no-op.
    if (OpNoViewRight() || !DMFM().hasConnection())
        return;
    db::Connection &connection = DMFM().PADOConnetion1();
    const Result<QDateTime> now = GetServerTime(connection);
    if (!now) {
        ShowErrorBox(now.error());
        return;
    }
    // The month comes from the server's time, not the workstation's clock. With a server date of
    // 2024-02-15 the period is 2024-02-01 to 2024-02-29.
    m_begin->setDate(GetMonthFirstDay(0, *now).date());
    m_end->setDate(GetMonthLastDay(0, *now).date());
    const Result<QString> sql = GetModuleSQL(connection, DataKey);
    if (!sql)
        ShowFailureBox(sql.error());
    // A failed lookup has shown its box by now; an empty statement ends the set-up without a
    // message.
    if (!sql || sql->isEmpty())
        return;
    m_reportSql = *sql;
    // Search has just written the exact dates into the label; the first display replaces them with
    // this short text, and later searches keep the dates.
    if (Search())
        m_explain->setText(QStringLiteral("[ Time :This month ]"));
    // Runs whether or not the first search succeeded.
    initDbGrid(*m_grid, DataKey);
}

bool TfrmQryOAMSG::Search()
{
    if (m_reportSql.isEmpty() || !DMFM().hasConnection())
        return false;
    db::Connection &connection = DMFM().PADOConnetion1();
    // The aliases a, b and c must match the tables of the stored statement, since the conditions
    // name their columns directly.
    const Result<SqlCondition> where = JoinConditions(
        {DayRangeCondition(connection.dialect(), QStringLiteral("a.SendTime"), m_begin->date(), m_end->date(),
                           QStringLiteral("Sent")),
         nameCondition(QStringLiteral("b.UserName"), QStringLiteral("OASender"), m_sender->text()),
         nameCondition(QStringLiteral("c.UserName"), QStringLiteral("OAReceiver"), m_receiver->text())});
    if (!where) {
        ShowErrorBox(where.error());
        return false;
    }
    const Result<QString> sql = FillSqlCondition(m_reportSql, where->text);
    if (!sql) {
        ShowErrorBox(sql.error());
        return false;
    }
    Result<db::DataSet> rows = connection.query(*sql, where->params);
    if (!rows) {
        ShowErrorBox(rows.error());
        return false;
    }
    // Each failure above returns before this point, so the previous rows and their explanation
    // stay on screen and still belong together.
    m_rows = std::move(*rows);
    m_explain->setText(explanation());
    return true;
}

QString TfrmQryOAMSG::explanation() const
{
    // The two dates are always listed, the names when filled in. With the sender Ann the result is
    // " [Sent Date From  2024-05-01] And [发送结束日期 2024-05-31] And [Sent Operator Ann]".
    QStringList parts{QStringLiteral("[Sent Date From  %1]").arg(m_begin->date().toString(DateFormat)),
                      QStringLiteral("[发送结束日期 %1]").arg(m_end->date().toString(DateFormat))};
    if (!m_sender->text().trimmed().isEmpty())
        parts << QStringLiteral("[Sent Operator %1]").arg(m_sender->text().trimmed());
    if (!m_receiver->text().trimmed().isEmpty())
        parts << QStringLiteral("[Receive Operator %1]").arg(m_receiver->text().trimmed());
    return QLatin1Char(' ') + parts.join(QStringLiteral(" And "));
}

} // namespace tvx::frame
