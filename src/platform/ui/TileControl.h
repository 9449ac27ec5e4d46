#pragma once

#include "platform/ui/TileItem.h"

#include <QColor>
#include <QHash>
#include <QWidget>

#include <vector>

class QScrollArea;
class QStackedWidget;

namespace tvx::ui {

// A start-screen page of tiles: the visible tiles flow in their order from left to right in
// rows that wrap at the page's width, large tiles taking two places. A tile with a detail
// control opens it as a page of its own, with a way back above it.
class TileControl : public QWidget {
    Q_OBJECT

public:
    explicit TileControl(QWidget *parent = nullptr);

    TileItem *addItem(const QString &name, bool isLarge);
    const std::vector<TileItem *> &items() const { return m_items; }

    // The page's own colours; an invalid colour gives the default one.
    void setFocusedColor(const QColor &color);
    void setGradient(const QColor &begin, const QColor &end);
    QColor gradientBegin() const;
    QColor gradientEnd() const;
    QColor focusedColor() const;

    // What a click on `tile` does: its click handler, then its detail page when it has one.
    void click(TileItem &tile);
    void showDetail(TileItem &tile);
    // Back from a detail page to the tiles.
    void closeDetail();
    // The tile whose detail page is shown; null while the tiles are.
    TileItem *activeDetail() const { return m_activeDetail; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Canvas;

    void layoutTiles();
    QWidget *detailPage(TileItem &tile);

    std::vector<TileItem *> m_items;
    QStackedWidget *m_pages;
    QScrollArea *m_scroll;
    Canvas *m_canvas;
    QColor m_focused;
    QColor m_begin;
    QColor m_end;
    QHash<TileItem *, QWidget *> m_detailPages;
    TileItem *m_activeDetail = nullptr;
};

} // namespace tvx::ui
