/*
 * Builds two tabs of keys, one for letters and one for digits and amounts, and turns a press of a
 * typing key into keyTyped(). The caption is fixed when a key is made, while the Caps Lock state
 * is read at the press, so the lock needs no change to the keys. PressKey stands apart from the
 * pages and works on the edit it is given.
 */
#include "pos/forms/keypads/KeyPadPages.h"

#include "pos/rules/keypads/KeyPadInput.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace tvx::pos {

namespace {

// "." is a key on both pages; object names keep them apart.
QString nameOf(const QString &prefix, const QString &caption)
{
    return prefix + (caption == QLatin1String(".") ? QStringLiteral("Dot") : caption);
}

} // namespace

KeyPadPages::KeyPadPages(const Layout &layout, QWidget *parent) : QTabWidget(parent)
{
    setTabPosition(layout.tabs);
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    // Letters must be tab 0 and numbers tab 1, the indexes setLettersShown uses.
    addTab(letterPage(layout.letterKey), QStringLiteral("Alphabet"));
    addTab(numberPage(layout.numberRows, layout.numberKey), QStringLiteral("Arabic numbers"));
}

void KeyPadPages::setLettersShown(bool shown)
{
    setTabVisible(0, shown);
    // Choosing the page explicitly also brings the letters back to the front when they are shown
    // again.
    setCurrentIndex(shown ? 0 : 1);
}

QWidget *KeyPadPages::letterPage(QSize size)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabAlphabet"));
    auto *grid = new QGridLayout(page);
    for (int i = 0; i < 26; ++i) {
        const QString letter(QChar(u'A' + i));
        // Seven keys to a row: Z is i = 25, so row 3, column 4, which leaves columns 5 and 6 for
        // Caps Lock and 7 for the dot.
        grid->addWidget(typingKey(letter, nameOf(QStringLiteral("btnLetter"), letter), size), i / 7, i % 7);
    }
    // The captions stay in upper case; only what the letter keys type follows the lock.
    QPushButton *caps = key(QStringLiteral("Caps  Lock"), QStringLiteral("btnCapsLock"),
                            QSize(2 * size.width() + grid->horizontalSpacing(), size.height()));
    connect(caps, &QPushButton::clicked, this, [this] { m_upper = !m_upper; });
    grid->addWidget(caps, 3, 5, 1, 2);
    grid->addWidget(typingKey(QStringLiteral("."), QStringLiteral("btnLetterDot"), size), 3, 7);
    return page;
}

QWidget *KeyPadPages::numberPage(const QList<QStringList> &rows, QSize size)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabNumbers"));
    auto *grid = new QGridLayout(page);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->addWidget(typingKey(rows[r][c], nameOf(QStringLiteral("btnNumber"), rows[r][c]), size), r, c);
    return page;
}

QPushButton *KeyPadPages::key(const QString &caption, const QString &name, QSize size)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

QPushButton *KeyPadPages::typingKey(const QString &caption, const QString &name, QSize size)
{
    QPushButton *button = key(caption, name, size);
    connect(button, &QPushButton::clicked, this, [this, caption] { emit keyTyped(KeyText(caption, m_upper)); });
    return button;
}

void PressKey(QLineEdit &edit, const QString &key)
{
    edit.setText(AfterKey(edit.text(), key));
    // The length is read back from the edit, since setText cuts the text at the edit's maxLength.
    edit.setCursorPosition(edit.text().size());
}

} // namespace tvx::pos
