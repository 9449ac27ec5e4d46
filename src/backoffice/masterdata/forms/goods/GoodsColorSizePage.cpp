/*
 * Shows a goods' colours and sizes as two pairs of lists, one pair for each kind, and hands the
 * chosen numbers to the goods save. OpenGoodsColorSizeLists stores the goods and group numbers,
 * and reopen reads both pairs from them. Moves between the lists stay in the widgets until the
 * goods editor collects them with chosen(); nothing on this page writes them to the database.
 * Adding a new colour or size goes through its own editor and then reloads the lists.
 */
#include "backoffice/masterdata/forms/goods/GoodsColorSizePage.h"

#include "backoffice/frame/routines/metadata/ModuleMetadata.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/forms/colorsize/ColorSizeMemberLists.h"
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeEdit.h"
#include "backoffice/masterdata/rules/ColorSizeGroups.h"
#include "shared/routines/MessageBoxes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::masterdata {

GoodsColorSizePage::GoodsColorSizePage(QWidget *parent)
    : QWidget(parent), m_colors(new ColorSizeMemberLists(ColorSizeKind::Color, this)),
      m_sizes(new ColorSizeMemberLists(ColorSizeKind::Size, this))
{
    setObjectName(QStringLiteral("tsColorSize"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupBox(ColorSizeKind::Color, m_colors));
    layout->addWidget(groupBox(ColorSizeKind::Size, m_sizes));
    for (ColorSizeMemberLists *lists : {m_colors, m_sizes}) {
        const bool color = lists == m_colors;
        // The lambda reads m_goodsNo when a move is asked for, not when it is set up, so it
        // follows whichever goods is open at that moment. Without a connection there is nothing to
        // check against and the move is allowed.
        lists->setMayMoveBack([this, color](const QString &no) {
            if (!frame::DMFM().hasConnection())
                return true;
            // Just one of the two numbers is filled. For colour 7 the call gets the goods, "7" and
            // an empty size; for size 7 it gets an empty colour and "7".
            const Result<bool> used = IsColorSizeInUse(frame::DMFM().PADOConnetion1(), m_goodsNo, color ? no : QString(),
                                                       color ? QString() : no);
            return !used || !*used;
        });
    }
}

// Builds the search bar and frame around one pair of lists. The lists were made as children of the
// page; adding them to the box's layout moves them under the box.
QWidget *GoodsColorSizePage::groupBox(ColorSizeKind kind, ColorSizeMemberLists *lists)
{
    const bool color = kind == ColorSizeKind::Color;
    auto *box = new QGroupBox(color ? QStringLiteral("Color Group") : QStringLiteral("Size Group"), this);
    auto *search = new QLineEdit(box);
    search->setObjectName(color ? QStringLiteral("suiEdtColor") : QStringLiteral("suiEdtSize"));
    auto *find = new QPushButton(QStringLiteral("Search"), box);
    auto *add = new QPushButton(color ? QStringLiteral("Add Color") : QStringLiteral("Add Size"), box);
    // Inside a dialog, Enter would otherwise press an auto-default button while the operator is
    // only searching.
    for (QPushButton *b : {find, add})
        b->setAutoDefault(false);
    connect(find, &QPushButton::clicked, lists, [lists, search] { lists->locate(search->text()); });
    connect(search, &QLineEdit::returnPressed, lists, [lists, search] { lists->locate(search->text()); });
    connect(add, &QPushButton::clicked, this, [this, kind] { addColorOrSize(kind); });
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Code/Name"), box));
    bar->addWidget(search);
    bar->addWidget(find);
    bar->addWidget(add);
    bar->addStretch();
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(bar);
    layout->addWidget(lists);
    return box;
}

// The numbers must be stored before reopen, which takes no arguments and reads them from the
// members.
void GoodsColorSizePage::OpenGoodsColorSizeLists(const QString &goodsNo, const QString &colorGroupNo,
                                                 const QString &sizeGroupNo)
{
    m_goodsNo = goodsNo;
    m_colorGroupNo = colorGroupNo;
    m_sizeGroupNo = sizeGroupNo;
    reopen();
}

void GoodsColorSizePage::reopen()
{
    if (!frame::DMFM().hasConnection())
        return;
    db::Connection &connection = frame::DMFM().PADOConnetion1();
    // The flag of GroupMemberRows tells the two sides apart: false reads the available members,
    // true the chosen ones. A read that fails leaves its side empty.
    const auto load = [&connection](ColorSizeMemberLists &lists, ColorSizeKind kind, const QString &groupNo) {
        auto available = GroupMemberRows(connection, kind, groupNo, false);
        auto chosen = GroupMemberRows(connection, kind, groupNo, true);
        lists.load(available.valueOr({}), chosen.valueOr({}));
    };
    load(*m_colors, ColorSizeKind::Color, m_colorGroupNo);
    load(*m_sizes, ColorSizeKind::Size, m_sizeGroupNo);
}

void GoodsColorSizePage::setEditable(bool editable)
{
    // Kept as well as passed on, because addColorOrSize checks it before it opens the editor.
    m_editable = editable;
    m_colors->setMovesEnabled(editable);
    m_sizes->setMovesEnabled(editable);
}

OwnColorsSizes GoodsColorSizePage::chosen() const
{
    return {m_colors->chosenNos(), m_sizes->chosenNos()};
}

void GoodsColorSizePage::addColorOrSize(ColorSizeKind kind)
{
    if (!m_editable || !frame::DMFM().hasConnection())
        return;
    const bool color = kind == ColorSizeKind::Color;
    const ColorSizeTables &t = colorSizeTables(kind);
    // The statement comes from the module metadata and is read before the editor is made, so a
    // failure ends here with a message and no window.
    const Result<QString> sql = frame::GetModuleSQL(frame::DMFM().PADOConnetion1(),
                                                    color ? QStringLiteral("SQLColor") : QStringLiteral("SQLSize"));
    if (!sql) {
        frame::ShowFailureBox(sql.error());
        return;
    }
    TfrmColorSizeEdit editor(kind, this);
    editor.setTableName(t.table);
    editor.setTableKey(t.keyField);
    editor.setBaseSQL(*sql);
    // An empty key together with the add flag opens the editor on a new record.
    editor.setKeyValue({});
    editor.setEditFlag(frame::EditFlagAdd);
    editor.exec();
    // The lists show the stored groups again: moves not saved yet are gone.
    reopen();
}

} // namespace tvx::masterdata
