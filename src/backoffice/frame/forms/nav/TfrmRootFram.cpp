/*
 * Builds one navigation page: a tile control filled from a frame-table entry and bound to menu
 * items. The constructor creates the tiles, gives those whose target is in the table a click
 * handler, and then hands the whole control to setupTiles. A first click builds another page of
 * this same class as the tile's detail control, so sub-pages come into being only as far as the
 * operator opens them.
 */
#include "backoffice/frame/forms/nav/TfrmRootFram.h"

#include "backoffice/frame/forms/nav/NavFrameTable.h"
#include "backoffice/frame/forms/nav/SetupTileControl.h"
#include "platform/ui/TileControl.h"

#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// The empty check comes before s[0], which needs a character to exist. "stock" becomes "Stock";
// the other letters keep their case.
QString capitalised(const char *text)
{
    QString s = QString::fromUtf8(text);
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

} // namespace

// The entry is held by reference and must outlive the page, while the menu lookup is copied into
// the member.
TfrmRootFram::TfrmRootFram(const FrameEntry &entry, const MenuItemLookup &menu, QWidget *parent)
    : QWidget(parent), m_entry(entry), m_menu(menu)
{
    auto *panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setAutoFillBackground(true);
    panel1->setPalette(QPalette(QColor(0xE7, 0xE7, 0xE7)));
    auto *frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(panel1);

    auto *pnlMain = new QWidget(panel1);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    auto *panelLayout = new QVBoxLayout(panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(pnlMain);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    m_tiles = new ui::TileControl(pnlMain);
    m_tiles->setObjectName(QStringLiteral("dtxTile1"));
    mainLayout->addWidget(m_tiles);

    for (const TileEntry &tileEntry : entry.tiles) {
        ui::TileItem *item = m_tiles->addItem(QLatin1String(tileEntry.name), tileEntry.large);
        item->setText1(QString::fromUtf8(tileEntry.keptCaption));
        // A tile whose target has no table entry gets neither a detail caption nor a handler here.
        if (const FrameEntry *opened = FindFrameEntry(QLatin1String(tileEntry.opens))) {
            item->setDetailCaption(capitalised(opened->area));
            const QString pageClass = QLatin1String(opened->className);
            // The class name is captured by value because the handler runs long after this loop
            // has ended.
            item->setClickHandler([this, pageClass](ui::TileItem &tile) { openDetail(tile, pageClass); });
        }
    }
    setupTiles();
}

QString TfrmRootFram::frameClass() const { return QLatin1String(m_entry.className); }

// Names are compared exactly and the first match wins; null when no tile has the name.
ui::TileItem *TfrmRootFram::tile(const QString &name) const
{
    for (ui::TileItem *item : m_tiles->items())
        if (item->name() == name)
            return item;
    return nullptr;
}

void TfrmRootFram::setupTiles() { SetupTileControl(QLatin1String(m_entry.folder), *m_tiles, m_menu); }

void TfrmRootFram::openDetail(ui::TileItem &tile, const QString &pageClass)
{
    // Later clicks find the page already set and keep it together with its state.
    if (tile.detailControl())
        return;
    // The handler is installed only after the same lookup succeeded in the constructor, so the
    // entry is used here without a null check.
    const FrameEntry *entry = FindFrameEntry(pageClass);
    auto *page = new TfrmRootFram(*entry, m_menu, this);
    page->setObjectName(tile.name() + QStringLiteral("DetailControl"));
    tile.setDetailControl(page);
}

} // namespace tvx::frame
