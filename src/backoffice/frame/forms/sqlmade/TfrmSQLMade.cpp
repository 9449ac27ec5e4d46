/*
 * Edits the SQL entries of one type together with the grid columns of the current entry. openType
 * loads both data sets for the type and search text, and entryChanged then filters m_fields down
 * to the current entry's key. The binding ties the editors to the current row of m_entries, while
 * m_entryDataNo remembers the key under which its column rows are filed. Leaving a changed SQL
 * text offers to generate the columns anew. Edits collect in the data sets until Save writes both,
 * whereas DeleteEntry goes to the database at once.
 */
#include "backoffice/frame/forms/sqlmade/TfrmSQLMade.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/data/RecordBinding.h"
#include "backoffice/frame/forms/rights/SystemAdminOnly.h"
#include "backoffice/frame/routines/metadata/SqlDictionaryEditing.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataSetModel.h"
#include "shared/routines/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

const QString DataNo = QStringLiteral("DataNo");

// Shows an error box without a title and with OK as its sole answer.
void failed(const QString &text)
{
    ShowMessage({QString(), text, MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
}

// The bound editor gets the type as item data too; the filter list does without, as openType reads
// its current text.
QComboBox *typeList(const char *objectName, QWidget *parent, bool itemsCarryText)
{
    auto *types = new QComboBox(parent);
    types->setObjectName(QString::fromLatin1(objectName));
    for (const QString &type : SqlEntryTypes())
        types->addItem(type, itemsCarryText ? QVariant(type) : QVariant());
    return types;
}

} // namespace

TfrmSQLMade::TfrmSQLMade(QWidget *parent) : TfrmRoot(parent), m_binding(new RecordBinding(this))
{
    setWindowTitle(QStringLiteral("SQL语句编辑器"));
    m_type = typeList("cbbType", this, false);
    // Connected after the list is filled, because adding the first item changes the index and
    // would run openType before m_search exists.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { openType(); });
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edtSearch"));
    connect(m_search, &QLineEdit::returnPressed, this, &TfrmSQLMade::Query);
    QPushButton *query = DialogButton(QStringLiteral("查询"), "btnQuery", this);
    connect(query, &QPushButton::clicked, this, &TfrmSQLMade::Query);

    m_entryGrid = new grid::DataGrid(this);
    m_entryGrid->setObjectName(QStringLiteral("dbgSqlData"));
    m_entryGrid->setReadOnly(true);
    m_entryGrid->setRowSelect(true);
    m_entryGrid->setColumns({{QStringLiteral("Name"), QStringLiteral("名称"), 180}});
    m_entryGrid->setDataSet(&m_entries);
    connect(m_entryGrid->model(), &grid::DataSetModel::cursorMoved, this, [this] { entryChanged(); });

    m_dataNo = new QLineEdit(this);
    m_dataNo->setObjectName(QStringLiteral("edtDataNo"));
    m_dataNo->setMaxLength(50);
    auto *name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("edtName"));
    name->setMaxLength(100);
    QComboBox *dataType = typeList("cbbDataType", this, true);
    auto *clientUse = new QCheckBox(QStringLiteral("允许用户设置列"), this);
    clientUse->setObjectName(QStringLiteral("chkClientUseFlag"));
    m_sql = new QPlainTextEdit(this);
    m_sql->setObjectName(QStringLiteral("memSql"));
    // Lets eventFilter see when the SQL text loses the focus.
    m_sql->installEventFilter(this);
    m_binding->setDataSet(&m_entries);
    m_binding->bind(m_dataNo, DataNo);
    m_binding->bind(name, QStringLiteral("Name"));
    m_binding->bind(dataType, QStringLiteral("DataType"));
    m_binding->bind(clientUse, QStringLiteral("ClientUseFlag"));
    m_binding->bind(m_sql, QStringLiteral("DataSql"));
    // A changed key takes the entry's column rows along.
    m_entries.onFieldChange = [this](db::DataSet &entries, const QString &field) {
        if (field.compare(DataNo, Qt::CaseInsensitive) != 0)
            return;
        // m_entryDataNo still holds the old key here and the data set already the new one. When
        // "A1" becomes "B2", the rows filed under "A1" are moved to "B2", and entryChanged then
        // takes "B2" as key and filter. In the other order the old key would be lost and the rows
        // would drop out of view.
        MoveEntryFields(m_fields, m_entryDataNo, entries.text(DataNo));
        entryChanged();
    };

    m_fieldGrid = new grid::DataGrid(this);
    m_fieldGrid->setObjectName(QStringLiteral("dbgSqlField"));
    m_fieldGrid->setTitleSorting(false);
    m_fieldGrid->setColumns({{QStringLiteral("SerialNo"), QStringLiteral("序号"), 50},
                             {QStringLiteral("SqFieldName"), QStringLiteral("字段名"), 120},
                             {QStringLiteral("SqCFieldName"), QStringLiteral("中文名"), 120},
                             {QStringLiteral("FieldWidth"), QStringLiteral("宽度"), 50},
                             {QStringLiteral("ReadFlag"), QStringLiteral("只读"), 40},
                             {QStringLiteral("VisibleFlag"), QStringLiteral("可见"), 40},
                             {QStringLiteral("FixFlag"), QStringLiteral("固定"), 40},
                             {QStringLiteral("KeyFlag"), QStringLiteral("主键"), 40}});
    m_fieldGrid->setDataSet(&m_fields);

    // Takes the command as a member pointer, so creating a button and connecting it stay one step.
    const auto button = [this](const QString &caption, const char *objectName, void (TfrmSQLMade::*run)()) {
        QPushButton *b = DialogButton(caption, objectName, this);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    QPushButton *cancel = DialogButton(QStringLiteral("取 消"), "btnCancel", this);
    connect(cancel, &QPushButton::clicked, this, &TfrmSQLMade::reject);

    auto *filter = new QHBoxLayout;
    filter->addWidget(m_type);
    filter->addWidget(m_search, 1);
    filter->addWidget(query);

    auto *entry = new QFormLayout;
    entry->addRow(QStringLiteral("编号"), m_dataNo);
    entry->addRow(QStringLiteral("名称"), name);
    entry->addRow(QStringLiteral("类型"), dataType);
    entry->addRow(QString(), clientUse);
    auto *editors = new QWidget(this);
    auto *editorLayout = new QVBoxLayout(editors);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addLayout(entry);
    editorLayout->addWidget(m_sql, 1);
    editorLayout->addWidget(m_fieldGrid, 1);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_entryGrid);
    splitter->addWidget(editors);
    splitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(splitter, 1);
    layout->addLayout(ButtonRow({button(QStringLiteral("新  增"), "btnAdd", &TfrmSQLMade::AddEntry),
                                 button(QStringLiteral("删  除"), "btnDelete", &TfrmSQLMade::DeleteEntry),
                                 button(QStringLiteral("删除行"), "btnDeleteRow", &TfrmSQLMade::DeleteFieldRow),
                                 button(QStringLiteral("保 存"), "btnSave", &TfrmSQLMade::Save), cancel}));
    resize(960, 620);
}

// The members die before the child widgets and the binding, which point at them. The callback goes
// first so that no late field change runs entryChanged while the window is being taken apart.
TfrmSQLMade::~TfrmSQLMade()
{
    m_entries.onFieldChange = nullptr;
    m_binding->setDataSet(nullptr);
    m_entryGrid->setDataSet(nullptr);
    m_fieldGrid->setDataSet(nullptr);
}

void TfrmSQLMade::IniForm()
{
    TfrmRoot::IniForm();
    // The texts decide what every window of the book reads.
    if (OpNoViewRight())
        return;
    if (!AdmitSystemAdminOnly(*this))
        return;
    // The first load waits for both checks above; the constructor leaves the grids empty.
    openType();
}

// Reloads from the database and replaces both data sets, so edits not yet saved are dropped.
void TfrmSQLMade::openType()
{
    if (!DMFM().hasConnection())
        return;
    db::Connection &connection = DMFM().PADOConnetion1();
    const QString type = m_type->currentText();
    auto entries = OpenSqlEntries(connection, type, m_search->text());
    auto fields = OpenSqlEntryFields(connection, type);
    // Nothing is replaced unless both reads succeed; a failure keeps the entries and columns on
    // show.
    if (!entries || !fields) {
        failed(entries ? fields.error() : entries.error());
        return;
    }
    // The columns go in first, so that an entryChanged set off by the new entries already filters
    // the new rows.
    m_fields = std::move(*fields);
    m_entries = std::move(*entries);
    m_entries.first();
    entryChanged();
}

void TfrmSQLMade::Query() { openType(); }

// Has to follow each change of the current entry or its key. Without a current row the key is
// empty, and the filter then passes just rows whose own key is empty.
void TfrmSQLMade::entryChanged()
{
    m_entryDataNo = m_entries.currentRow() < 0 ? QString() : m_entries.text(DataNo);
    const QString dataNo = m_entryDataNo;
    // The lambda holds its own copy of the key, so the filter keeps its value until the next call
    // replaces it. Case is ignored: "ab1" and "AB1" are one entry.
    m_fields.setFilter([dataNo](const db::DataSet &fields, int raw) {
        return fields.rawValue(raw, DataNo).toString().compare(dataNo, Qt::CaseInsensitive) == 0;
    });
    m_fields.first();
    // Loading another entry's text is not an edit, so sqlLeft must not ask about it.
    m_sql->document()->setModified(false);
}

// The new entry takes the type of the filter list and starts without a key, so the column grid
// empties and the focus goes to the key field.
void TfrmSQLMade::AddEntry()
{
    if (!m_entries.append())
        return;
    m_entries.setValue(QStringLiteral("DataType"), m_type->currentText());
    m_entries.setValue(QStringLiteral("ClientUseFlag"), 0);
    entryChanged();
    m_dataNo->setFocus();
}

bool TfrmSQLMade::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sql && event->type() == QEvent::FocusOut)
        sqlLeft();
    // The event is passed on, so the editor still handles its loss of focus.
    return TfrmRoot::eventFilter(watched, event);
}

void TfrmSQLMade::sqlLeft()
{
    if (!m_sql->document()->isModified())
        return;
    // Cleared before the question, so one edit asks once: after a no, leaving the text again stays
    // silent until it is changed.
    m_sql->document()->setModified(false);
    if (AskYesNo(QStringLiteral("提示"), QStringLiteral("是否自动生成明细？")))
        GenerateFields();
}

// Takes the text from the editor itself rather than from the DataSql field. If the names cannot be
// read, the existing columns stay untouched.
void TfrmSQLMade::GenerateFields()
{
    if (m_entries.currentRow() < 0 || !DMFM().hasConnection())
        return;
    const auto names = SqlResultFields(DMFM().PADOConnetion1(), m_sql->toPlainText());
    if (!names) {
        ShowMessage({QStringLiteral("提示"), QStringLiteral("SQL语句有语法错!"), MessageIcon::Error, MessageButtons::Ok,
                     MessageAnswer::Ok});
        return;
    }
    // The rows are replaced under m_entryDataNo, the key the filter shows, and reach the database
    // with the next Save.
    if (Status replaced = ReplaceEntryFields(m_fields, m_entryDataNo, *names); !replaced)
        ShowErrorBox(replaced.error());
}

// Removes the row from m_fields in memory; Save carries the removal to the database.
void TfrmSQLMade::DeleteFieldRow()
{
    if (m_fields.currentRow() >= 0)
        m_fields.deleteCurrent();
}

// Entries and columns are handed over in one call, and any failure is reported by the same
// message.
void TfrmSQLMade::Save()
{
    if (!DMFM().hasConnection())
        return;
    if (!SaveSqlDictionary(DMFM().PADOConnetion1(), context(), m_entries, m_fields))
        failed(QStringLiteral("保存数据失败！"));
}

void TfrmSQLMade::DeleteEntry()
{
    if (m_entries.currentRow() < 0 || !DMFM().hasConnection())
        return;
    if (!DeleteSqlEntry(DMFM().PADOConnetion1(), context(), m_entries.text(DataNo))) {
        failed(QStringLiteral("删除数据失败！"));
        return;
    }
    // Reading the type again removes the entry and its columns from the grids.
    openType();
}

} // namespace tvx::frame
