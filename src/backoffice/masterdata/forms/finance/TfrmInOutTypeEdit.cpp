#include "backoffice/masterdata/forms/finance/TfrmInOutTypeEdit.h"

#include "backoffice/frame/routines/DataModule.h"
#include "backoffice/frame/routines/LoginContext.h"
#include "backoffice/frame/routines/MessageBoxes.h"
#include "backoffice/frame/routines/OperationLog.h"
#include "backoffice/masterdata/rules/RecordSaving.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tvx::masterdata {

namespace {

const QString KeyField = QStringLiteral("STInOutTypeNo");
const QString FlagField = QStringLiteral("InOutFlag");

frame::RecordSaveResult saveFailed(const QString &error)
{
    frame::RecordSaveResult r;
    r.failure = frame::RecordSaveFailure::Database;
    r.error = error;
    return r;
}

// Inside the caller's transaction: the key of a new type, the save values, the row.
Status writeType(db::Connection &connection, db::DataSet &record, bool adding)
{
    if (Status prepared = PrepareRecordForSave(MasterKind::STInOutType, record, adding); !prepared)
        return prepared;
    if (adding) {
        const Result<int> next = NextSTInOutTypeNo(connection);
        if (!next)
            return Status::failure(next.error());
        record.setValue(KeyField, *next);
    }
    return record.applyUpdates(connection, masterTable(MasterKind::STInOutType).table, {KeyField},
                               db::ApplyMode::KeepChanges);
}

} // namespace

TfrmInOutTypeEdit::TfrmInOutTypeEdit(QWidget *parent)
    : TfrmMasterRecordEdit(MasterKind::STInOutType, parent), m_inOut(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Other in-and-out warehouse types edit"));
    fields().text(QStringLiteral("Name"), QStringLiteral("Name"))->setMaxLength(50);

    auto *group = new QGroupBox(QStringLiteral("In-and-Out Warehouse Type"), pnlBody());
    group->setObjectName(QStringLiteral("rgpInOutFlag"));
    auto *layout = new QVBoxLayout(group);
    const QStringList items{QStringLiteral("In-Warehouse Type"), QStringLiteral("Out-Warehouse Type")};
    for (int flag = 0; flag < items.size(); ++flag) {
        auto *item = new QRadioButton(items.at(flag), group);
        item->setObjectName(QStringLiteral("rbtInOutFlag%1").arg(flag));
        m_inOut->addButton(item, flag);
        layout->addWidget(item);
    }
    if (auto *grid = qobject_cast<QGridLayout *>(pnlBody()->layout()))
        grid->addWidget(group, grid->rowCount(), 0, 1, grid->columnCount());
    connect(m_inOut, &QButtonGroup::idClicked, this, [this](int flag) { setRecordValue(FlagField, flag); });
    // A save keeps the editor on the saved type, so there is no next record to go on with.
    suichkContinue()->hide();
}

void TfrmInOutTypeEdit::IniForm()
{
    TfrmMasterRecordEdit::IniForm();
    for (QAbstractButton *item : m_inOut->buttons())
        item->setEnabled(EditFlag() != frame::EditFlagView);
}

void TfrmInOutTypeEdit::RecordOpened()
{
    const QVariant flag = dtsBaseInfo().value(FlagField);
    if (QAbstractButton *item = flag.isNull() ? nullptr : m_inOut->button(flag.toInt())) {
        item->setChecked(true);
        return;
    }
    // No type chosen yet: neither item is checked.
    m_inOut->setExclusive(false);
    for (QAbstractButton *item : m_inOut->buttons())
        item->setChecked(false);
    m_inOut->setExclusive(true);
}

frame::RecordSaveResult TfrmInOutTypeEdit::SaveRecord()
{
    if (!frame::DMFM().hasConnection())
        return saveFailed(QStringLiteral("There is no connection to the account book."));
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    db::DataSet &record = dtsBaseInfo();
    const bool adding = isAdding();
    Status written;
    {
        db::Transaction tx(connection);
        written = tx.started() ? writeType(connection, record, adding) : tx.beginStatus();
        if (written)
            written = tx.commit();
    }
    if (!written) {
        record.edit();
        if (adding)
            record.setValue(KeyField, QVariant());
        return saveFailed(written.error());
    }
    record.acceptChanges();
    const QString name = ModuleCName().isEmpty() ? windowTitle() : ModuleCName();
    ignoreResult(frame::WriteUserLog(connection, frame::context().CurrentUserName,
                                     adding ? frame::AddRecordLogText(name) : frame::ModifyRecordLogText(name)),
                 frame::LogFailureShown);
    frame::RecordSaveResult saved;
    saved.key = record.text(KeyField);
    setKeyValue(saved.key);
    setEditFlag(frame::EditFlagModify);
    emit RefreshData();
    return saved;
}

void TfrmInOutTypeEdit::suibtSaveClick()
{
    if (!suibtSave()->isEnabled() || dtsBaseInfo().currentRow() < 0 || !CheckRecord())
        return;
    if (!SaveRecord().ok()) {
        frame::ShowErrorBox(SaveFailedText());
        return;
    }
    frame::ShowHintBox(QStringLiteral("Saving the data has succeeded!"));
}

} // namespace tvx::masterdata
