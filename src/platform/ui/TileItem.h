#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tvx::ui {

// The colours of a tile; an invalid colour stands for the control's default.
struct TileColors {
    QColor gradientBegin;
    QColor gradientEnd;
    QColor border;
};

// How a tile's text line is drawn.
struct TileTextStyle {
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignBottom;
    bool wordWrap = true;
};

// One tile of a TileControl: a standard (square) or large (double width) button with an
// icon and one line of text. Its object name is its identity; a tile that leads to a further
// page carries a detail caption and, once that page exists, the page as its detail control.
class TileItem : public QWidget {
    Q_OBJECT

public:
    TileItem(const QString &name, bool isLarge, QWidget *parent = nullptr);

    QString name() const { return objectName(); }
    bool isLarge() const { return m_large; }

    const QString &text1() const { return m_text1; }
    void setText1(const QString &text);
    const TileTextStyle &textStyle() const { return m_textStyle; }
    void setTextStyle(const TileTextStyle &style);
    const QPixmap &glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph);
    const TileColors &colors() const { return m_colors; }
    void setColors(const TileColors &colors);
    // What the control paints for an invalid colour of this tile.
    void setDefaultColors(const TileColors &colors);
    void setFocusedColor(const QColor &color);

    const QString &detailCaption() const { return m_detailCaption; }
    void setDetailCaption(const QString &caption) { m_detailCaption = caption; }
    QWidget *detailControl() const { return m_detailControl; }
    void setDetailControl(QWidget *page) { m_detailControl = page; }

    // What a click runs; the detail page, when there is one, opens after it.
    using ClickHandler = std::function<void(TileItem &)>;
    bool hasClickHandler() const { return bool(m_onClick); }
    void setClickHandler(ClickHandler handler) { m_onClick = std::move(handler); }
    void runClickHandler();

    QSize sizeHint() const override;

signals:
    void clicked(tvx::ui::TileItem *tile);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QColor shown(const QColor &own, const QColor &fallback) const;

    bool m_large;
    bool m_hovered = false;
    QString m_text1;
    TileTextStyle m_textStyle;
    QPixmap m_glyph;
    TileColors m_colors;
    TileColors m_defaults;
    QColor m_focused;
    QString m_detailCaption;
    QPointer<QWidget> m_detailControl;
    ClickHandler m_onClick;
};

} // namespace tvx::ui
