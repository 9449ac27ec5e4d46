/*
 * Lists the colour or size groups and puts its own handlers behind the edit and delete actions.
 * The shared constructor sets table, key and handlers; the two subclasses add the title, the query
 * name and the matching editor. Both handlers work on the key that currentGroup reads from the
 * current row. Edit asks CheckColorSizeChange before it opens the editor, while delete asks the
 * operator, calls DeleteColorSizeGroup and requeries.
 */
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeGroupList.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeGroupEdit.h"
#include "backoffice/masterdata/rules/ColorSizeGroups.h"
#include "shared/routines/MessageBoxes.h"

#include <QAction>

namespace tvx::masterdata {

TfrmColorSizeGroupList::TfrmColorSizeGroupList(ColorSizeKind kind, QWidget *parent)
    : TfrmRootBaseInfo(parent), m_kind(kind)
{
    const ColorSizeTables &t = colorSizeTables(kind);
    setMTableName(t.groupTable);
    setBTableKey(t.groupKey);
    // Connecting adds a handler and does not replace one, so whatever this form already has on the
    // two actions must be removed first, or one click would run both.
    for (QAction *action : {tvxAction().bEdit, tvxAction().bDeleteOrder})
        QObject::disconnect(action, &QAction::triggered, this, nullptr);
    connect(tvxAction().bEdit, &QAction::triggered, this, &TfrmColorSizeGroupList::bEditExecute);
    connect(tvxAction().bDeleteOrder, &QAction::triggered, this, &TfrmColorSizeGroupList::bDeleteOrderExecute);
}

QString TfrmColorSizeGroupList::currentGroup() const
{
    // The cast is needed because this method is const; the rows are only read. An empty string
    // stands for no current row.
    auto &rows = const_cast<TfrmColorSizeGroupList *>(this)->dtsBaseData();
    return rows.currentRow() < 0 ? QString() : rows.text(colorSizeTables(m_kind).groupKey);
}

void TfrmColorSizeGroupList::bEditExecute()
{
    if (Status s = CheckColorSizeChange(currentGroup()); !s) {
        frame::ShowMessage({QStringLiteral("hint"), s.error(), frame::MessageIcon::Information, frame::MessageButtons::Ok,
                            frame::MessageAnswer::Ok});
        return;
    }
    Modify();
}

void TfrmColorSizeGroupList::bDeleteOrderExecute()
{
    const QString groupNo = currentGroup();
    if (groupNo.isEmpty() || !frame::DMFM().hasConnection())
        return;
    const frame::Message question{QStringLiteral("Hint"), QStringLiteral("Are you sure to delete the data?"),
                                  frame::MessageIcon::Information, frame::MessageButtons::YesNo, frame::MessageAnswer::No};
    if (frame::ShowMessage(question) != frame::MessageAnswer::Yes)
        return;
    // The rules are applied by the delete itself, so the system group is refused only after the
    // question has been answered with Yes, whereas an edit is refused at once.
    if (Status s = DeleteColorSizeGroup(frame::DMFM().PADOConnetion1(), m_kind, groupNo); !s) {
        // The system-group refusal is recognised by its text, so the delete rule and this test
        // must keep using the same constant.
        if (s.error() == QLatin1String(SystemDataNotDeletedText))
            frame::ShowMessage({QStringLiteral("Hint"), s.error(), frame::MessageIcon::Information,
                                frame::MessageButtons::Ok, frame::MessageAnswer::Ok});
        else
            frame::ShowHintBox(s.error());
    }
    // This runs after a refused delete as well, so the list shows the table as it now stands.
    RequeryData();
}

TfrmCGroupInfo::TfrmCGroupInfo(QWidget *parent) : TfrmColorSizeGroupList(ColorSizeKind::Color, parent)
{
    setWindowTitle(QStringLiteral("Color Group"));
    setMDataSQL(QStringLiteral("SQLCGroup"));
    setRootSetForm(new TfrmCGroupEdit(this));
}

TfrmSGroup::TfrmSGroup(QWidget *parent) : TfrmColorSizeGroupList(ColorSizeKind::Size, parent)
{
    setWindowTitle(QStringLiteral("Size Group"));
    setMDataSQL(QStringLiteral("SQLSGroup"));
    setRootSetForm(new TfrmSGroupEdit(this));
}

} // namespace tvx::masterdata
