/*
 * Lays tiles out in wrapping rows on a scrolled canvas and switches between that canvas and the
 * tiles' detail pages in a stack. Adding a tile, showing or hiding one, and resizing the viewport
 * each lead to a fresh layout, which also sets the canvas size. A click runs the tile's handler
 * first and then opens its detail page, built on first use and kept in a map keyed by the tile.
 * The page's colours are stored as given and resolved to defaults on reading.
 */
#include "platform/ui/TileControl.h"

#include "platform/ui/GradientFill.h"
#include "platform/ui/TileMetrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::ui {

namespace {

const QColor DefaultFocused(0xFF, 0x99, 0x00);
const QColor DefaultBegin(0xFF, 0xFF, 0xFF);
const QColor DefaultEnd(0xE4, 0xEE, 0xF8);
const TileColors StandardDefaults{QColor(0x3A, 0x8E, 0xDB), QColor(0x22, 0x6C, 0xB8), QColor(0x1A, 0x55, 0x94)};
const TileColors LargeDefaults{QColor(0x3F, 0xAE, 0x6A), QColor(0x2A, 0x87, 0x4F), QColor(0x20, 0x6B, 0x3E)};

QColor orDefault(const QColor &color, const QColor &fallback) { return color.isValid() ? color : fallback; }

} // namespace

// The surface the tiles sit on, painted in the page's gradient. The gradient is drawn once
// per size and colours, since the canvas repaints under each tile the pointer crosses.
class TileControl::Canvas : public QWidget {
public:
    explicit Canvas(TileControl &owner) : QWidget(&owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QColor begin = m_owner.gradientBegin();
        const QColor end = m_owner.gradientEnd();
        if (m_fill.size() != size() || begin != m_fillBegin || end != m_fillEnd) {
            QLinearGradient fill(0, 0, 0, height());
            fill.setColorAt(0, begin);
            fill.setColorAt(1, end);
            m_fill = GradientPicture(size(), fill);
            m_fillBegin = begin;
            m_fillEnd = end;
        }
        QPainter painter(this);
        // The cached picture has the canvas's size, so the same rectangle serves as target and
        // source, and only the exposed part is copied.
        painter.drawPixmap(event->rect(), m_fill, event->rect());
    }

private:
    TileControl &m_owner;
    QPixmap m_fill;
    QColor m_fillBegin;
    QColor m_fillEnd;
};

TileControl::TileControl(QWidget *parent)
    : QWidget(parent), m_pages(new QStackedWidget(this)), m_scroll(new QScrollArea), m_canvas(new Canvas(*this))
{
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    m_scroll->setObjectName(QStringLiteral("tileScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The canvas keeps the size layoutTiles gives it; a resizable one would be sized by the scroll
    // area instead.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_canvas);
    m_scroll->viewport()->installEventFilter(this);
    m_pages->addWidget(m_scroll);
}

TileItem *TileControl::addItem(const QString &name, bool isLarge)
{
    auto *tile = new TileItem(name, isLarge, m_canvas);
    tile->setDefaultColors(isLarge ? LargeDefaults : StandardDefaults);
    tile->setFocusedColor(focusedColor());
    tile->installEventFilter(this);
    connect(tile, &TileItem::clicked, this, [this](TileItem *t) { click(*t); });
    m_items.push_back(tile);
    layoutTiles();
    return tile;
}

void TileControl::setFocusedColor(const QColor &color)
{
    m_focused = color;
    for (TileItem *tile : m_items)
        tile->setFocusedColor(focusedColor());
}

void TileControl::setGradient(const QColor &begin, const QColor &end)
{
    m_begin = begin;
    m_end = end;
    m_canvas->update();
}

QColor TileControl::gradientBegin() const { return orDefault(m_begin, DefaultBegin); }
QColor TileControl::gradientEnd() const { return orDefault(m_end, DefaultEnd); }
QColor TileControl::focusedColor() const { return orDefault(m_focused, DefaultFocused); }

void TileControl::click(TileItem &tile)
{
    tile.runClickHandler();
    // Asked after the handler has run, so a handler may create the detail control on the first
    // click and have it open at once.
    if (tile.detailControl())
        showDetail(tile);
}

void TileControl::showDetail(TileItem &tile)
{
    if (!tile.detailControl())
        return;
    QWidget *page = detailPage(tile);
    m_activeDetail = &tile;
    m_pages->setCurrentWidget(page);
}

void TileControl::closeDetail()
{
    // The page stays in the stack and the map, so the next visit shows the same one again.
    m_activeDetail = nullptr;
    m_pages->setCurrentWidget(m_scroll);
}

// A detail page is the tile's control under a bar with the way back and the tile's caption.
QWidget *TileControl::detailPage(TileItem &tile)
{
    if (QWidget *page = m_detailPages.value(&tile))
        return page;
    auto *page = new QWidget;
    page->setObjectName(tile.name() + QStringLiteral("DetailPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("detailBar"));
    bar->setAutoFillBackground(true);
    bar->setStyleSheet(QStringLiteral("#detailBar { background: %1; }").arg(gradientEnd().name()));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(TileMetrics::Margin / 2, 4, 4, 4);
    auto *back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("btnBack"));
    back->setArrowType(Qt::LeftArrow);
    back->setIconSize(QSize(20, 20));
    back->setAutoRaise(true);
    back->setToolTip(tr("Back"));
    connect(back, &QToolButton::clicked, this, &TileControl::closeDetail);
    auto *caption = new QLabel(tile.detailCaption().isEmpty() ? tile.text1() : tile.detailCaption(), bar);
    caption->setObjectName(QStringLiteral("detailCaption"));
    QFont font = caption->font();
    font.setPointSize(font.pointSize() + 3);
    font.setBold(true);
    caption->setFont(font);
    barLayout->addWidget(back);
    barLayout->addWidget(caption, 1);
    layout->addWidget(bar);
    // The layout moves the control under the page, and the stretch gives it the height the bar
    // leaves. The show() after it is needed because a control hidden explicitly before would stay
    // hidden inside a shown page.
    layout->addWidget(tile.detailControl(), 1);
    tile.detailControl()->show();
    m_pages->addWidget(page);
    m_detailPages.insert(&tile, page);
    return page;
}

bool TileControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport()) {
        if (event->type() == QEvent::Resize)
            layoutTiles();
    } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        // These two events tell of the tile itself being shown or hidden in its parent. Plain Show
        // and Hide also come when the whole page appears or goes, which moves no tile.
        layoutTiles();
    }
    return QWidget::eventFilter(watched, event);
}

void TileControl::layoutTiles()
{
    // At least 248 + 2 * 24 = 296 wide, so even a large tile fits in a row when the viewport is
    // narrower.
    const int width = qMax(m_scroll->viewport()->width(), TileMetrics::LargeWidth + 2 * TileMetrics::Margin);
    const int right = width - TileMetrics::Margin;
    int x = TileMetrics::Margin;
    int y = TileMetrics::Margin;
    bool rowUsed = false;
    for (TileItem *tile : m_items) {
        // Unlike isVisible, isHidden does not count a tile as gone merely because the page is not
        // on screen, so the layout is right before the first show.
        if (tile->isHidden())
            continue;
        const int w = tile->width();
        // With a viewport 600 wide, right is 576: standard tiles stand at x 24, 152, 280 and 408.
        // A fifth at 536 would end at 656, so it starts the next row at y 152.
        if (rowUsed && x + w > right) {
            x = TileMetrics::Margin;
            y += TileMetrics::Side + TileMetrics::Gap;
        }
        tile->move(x, y);
        x += w + TileMetrics::Gap;
        rowUsed = true;
    }
    // Two rows end at 152 + 120, and the margin makes 296. With no visible tile only the two
    // margins count, 48. The canvas is still at least as high as the viewport, so the gradient
    // covers it.
    const int bottom = (rowUsed ? y + TileMetrics::Side : y) + TileMetrics::Margin;
    m_canvas->resize(width, qMax(bottom, m_scroll->viewport()->height()));
}

} // namespace tvx::ui
