/*
 * Assembles the frame of a touch pad: an edit, a row of command buttons and the key pages. Key
 * presses travel as a signal from the pages to PressKey, which rewrites the edit's text; Delete
 * takes the same route with its own key. Confirming is left to the derived class, while closing is
 * a plain reject().
 */
#include "pos/forms/keypads/KeyPadDialog.h"

#include "pos/rules/keypads/KeyPadInput.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::pos {

namespace {

constexpr int ButtonHeight = 50;
// Type a finger can read and hit; "Caps  Lock" has to fit two letter keys.
constexpr char TouchFonts[] = "QPushButton { font-size: 16pt; } QLineEdit { font-size: 18pt; } "
                              "QLabel#lblMsg { font-size: 16pt; } QPushButton#btnCapsLock { font-size: 11pt; }";

} // namespace

KeyPadDialog::KeyPadDialog(const KeyPadPages::Layout &layout, const Buttons &buttons, QWidget *parent)
    : QDialog(parent), m_layout(new QVBoxLayout(this)), m_edit(new QLineEdit(this)),
      m_pages(new KeyPadPages(layout, this))
{
    setModal(true);
    setStyleSheet(QString::fromLatin1(TouchFonts));
    m_edit->setObjectName(QStringLiteral("edtInput"));

    auto *row = new QHBoxLayout;
    QPushButton *remove = button(QStringLiteral("Delete"), QStringLiteral("btnDelete"));
    QPushButton *confirmButton = button(buttons.confirm, buttons.confirmName);
    QPushButton *closeButton = button(buttons.close, buttons.closeName);
    row->addWidget(remove);
    row->addWidget(confirmButton);
    row->addWidget(closeButton);

    m_layout->addWidget(m_edit);
    m_layout->addLayout(row);
    m_layout->addWidget(m_pages);

    connect(m_pages, &KeyPadPages::keyTyped, this, [this](const QString &text) { PressKey(*m_edit, text); });
    connect(remove, &QPushButton::clicked, this, [this] { PressKey(*m_edit, QString(DeleteKey)); });
    // The lambda calls the virtual confirm() at click time, when the derived pad is fully built,
    // so its override runs.
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void KeyPadDialog::addHeader(QWidget *widget)
{
    // Index 0 is above the edit; of several headers, the one added last ends up on top.
    m_layout->insertWidget(0, widget);
}

QPushButton *KeyPadDialog::button(const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setMinimumHeight(ButtonHeight);
    b->setFocusPolicy(Qt::NoFocus);
    // A QDialog clicks its default button on Enter; without auto-default, Enter in the edit only
    // raises returnPressed.
    b->setAutoDefault(false);
    return b;
}

} // namespace tvx::pos
