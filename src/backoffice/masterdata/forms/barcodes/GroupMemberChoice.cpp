/*
 * Asks the operator for one colour or size of a group in a modal list. The members are read first
 * and listed one line per row in the same order, so the chosen line number leads straight back to
 * its record. A failed query and a cancelled dialog both give nothing, but only the failure shows
 * a message.
 */
#include "backoffice/masterdata/forms/barcodes/GroupMemberChoice.h"

#include "platform/db/Connection.h"
#include "shared/routines/MessageBoxes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace tvx::masterdata {

std::optional<GroupMember> ChooseGroupMember(db::Connection &connection, int kind, const QString &groupNo,
                                             const QString &goodsName, QWidget *owner)
{
    // Any kind other than 1 is treated as a size.
    const bool color = kind == 1;
    // Both selects put the key, code and name in columns 0, 1 and 2, which lets the code below
    // read either result by position. Sizes are ordered by Memo, with the code settling ties.
    auto members = connection.query(
        color ? QStringLiteral("SELECT c.ColorNo, c.ColorCode, c.ColorName FROM JBCGroupDetail d JOIN JBColor c "
                               "ON c.ColorNo = d.ColorNo WHERE d.CGroupNo = :GroupNo ORDER BY c.ColorCode")
              : QStringLiteral("SELECT s.SizeNo, s.SizeCode, s.SizeName FROM JBSGroupDetail d JOIN JBSize s "
                               "ON s.SizeNo = d.SizeNo WHERE d.SGroupNo = :GroupNo ORDER BY s.Memo, s.SizeCode"),
        {{QStringLiteral("GroupNo"), groupNo}});
    if (!members) {
        frame::ShowErrorBox(members.error());
        return std::nullopt;
    }
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("frmSelectColorSize"));
    dialog.setWindowTitle((color ? QStringLiteral("Color of ") : QStringLiteral("Size of ")) + goodsName);
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lstMembers"));
    for (int row = 0; row < members->rowCount(); ++row)
        list->addItem(members->valueAt(row, 1).toString() + QStringLiteral("  ") + members->valueAt(row, 2).toString());
    // The first member is preselected, so OK takes it at once. An empty group leaves the current
    // row at -1, which the test after exec turns into nothing.
    list->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    const int row = list->currentRow();
    return GroupMember{members->valueAt(row, 0).toString(), members->valueAt(row, 1).toString(),
                       members->valueAt(row, 2).toString()};
}

} // namespace tvx::masterdata
