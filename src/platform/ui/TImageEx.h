#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace tvx::ui {

// A picture button: draws its picture and, while the mouse is over it, shows the hover
// picture moved two pixels up and left, with the application's cursor turned into a hand.
// Qt has no window-less controls, so this is an ordinary widget; the look is the same.
class TImageEx : public QWidget {
    Q_OBJECT

public:
    explicit TImageEx(QWidget *parent = nullptr);

    // The picture shown now: the hover picture while the mouse is over the control.
    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    const QPixmap &hotPicture() const { return m_hotPicture; }
    void setHotPicture(const QPixmap &picture);

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);
    bool center() const { return m_center; }
    void setCenter(bool on);
    bool proportional() const { return m_proportional; }
    void setProportional(bool on);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);
    // With auto size on, the control takes the size of the picture it shows.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    bool isActive() const { return m_active; }
    // Where the picture is drawn in the client area.
    QRect destRect() const;

    QSize sizeHint() const override;

signals:
    void activeChange(bool active);
    void clicked();
    void mousePressed(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pictureChanged();

    bool m_active = false;
    QPixmap m_picture;
    QPixmap m_hotPicture;
    // the normal picture while the hover picture is shown
    QPixmap m_tmpPicture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_transparent = false;
    bool m_proportional = false;
    bool m_autoSize = false;
};

} // namespace tvx::ui
