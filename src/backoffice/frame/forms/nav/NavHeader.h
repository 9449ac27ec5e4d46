#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

class QLabel;
class QMenu;

namespace tvx::ui {
class TImageEx;
}

namespace tvx::frame {

// The picture band across the top of the navigation form: its background, the edition's
// logo on the left and five picture buttons at the top right (web site, support chat, help,
// forum, colour menu). Pictures come from the Image folder where present (see NavPictures).
class NavHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int BandHeight = 72;

    explicit NavHeader(QWidget *parent = nullptr);

    QLabel *imgLogo() const { return m_logo; }
    ui::TImageEx *imgGS() const { return m_buttons[0]; }
    ui::TImageEx *imgQQ() const { return m_buttons[1]; }
    ui::TImageEx *imgHelp() const { return m_buttons[2]; }
    ui::TImageEx *imgLT() const { return m_buttons[3]; }
    ui::TImageEx *imgYS() const { return m_buttons[4]; }
    // The header's pop-up menu ("Change picture").
    QMenu *popupMenu() const { return m_popup; }
    const QPixmap &background() const { return m_background; }

    // Loads the button pictures and the background again.
    void loadPictures();
    // Copies the picture file `path` over the header background of the Image folder and
    // shows it; a file that is no picture, or that cannot be copied, changes nothing.
    void replaceBackground(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void placeButtons();

    QLabel *m_logo;
    std::array<ui::TImageEx *, 5> m_buttons{};
    QMenu *m_popup;
    QPixmap m_background;
};

} // namespace tvx::frame
