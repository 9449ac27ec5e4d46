#pragma once

#include <QList>
#include <QSize>
#include <QStringList>
#include <QTabWidget>

class QLineEdit;
class QPushButton;

namespace tvx::pos {

// The two key pages of the touch pads, "Alphabet" and "Arabic numbers". A key sends the text
// it types (letters in the case Caps Lock has set); the pad puts it into its edit. Keys never
// take the focus, so the edit keeps its caret and Enter while a cashier types.
class KeyPadPages : public QTabWidget {
    Q_OBJECT

public:
    struct Layout {
        QList<QStringList> numberRows;
        QSize letterKey;
        QSize numberKey;
        QTabWidget::TabPosition tabs = QTabWidget::North;
    };

    explicit KeyPadPages(const Layout &layout, QWidget *parent = nullptr);

    // Caps Lock: false (lower case) until the first press.
    bool isMax() const { return m_upper; }
    void setLettersShown(bool shown);

signals:
    void keyTyped(const QString &text);

private:
    QWidget *letterPage(QSize key);
    QWidget *numberPage(const QList<QStringList> &rows, QSize key);
    QPushButton *key(const QString &caption, const QString &name, QSize size);
    QPushButton *typingKey(const QString &caption, const QString &name, QSize size);

    bool m_upper = false;
};

// The key routine of the pads: a key's text (or the delete key) applied at the end of the
// edit's text, whatever is selected, with the caret after it.
void PressKey(QLineEdit &edit, const QString &key);

} // namespace tvx::pos
