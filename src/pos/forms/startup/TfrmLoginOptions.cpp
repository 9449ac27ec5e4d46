/*
 * Offers the two work modes as large buttons, each doubled by a function key, and keeps the pick
 * for intOptions(). Button and key both run choose(), which stores the mode and accepts the
 * dialog.
 */
#include "pos/forms/startup/TfrmLoginOptions.h"

#include "pos/forms/base/SysFilePicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tvx::pos {

TfrmLoginOptions::TfrmLoginOptions(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Work mode"));
    auto *layout = new QVBoxLayout(this);
    m_photo = new QLabel(this);
    m_photo->setObjectName(QStringLiteral("LoginPhoto"));
    layout->addWidget(m_photo);
    auto *explain = new QLabel(
        QStringLiteral("The first use of the system must be in linked-net mode.\n"
                       "In linked-net mode the back office sees the sales at once; in off-net mode only after they "
                       "are sent up.\nMaster data changed in the back office reach this terminal only by the "
                       "download."),
        this);
    explain->setWordWrap(true);
    layout->addWidget(explain);
    auto *buttons = new QHBoxLayout;
    // This lambda may capture by reference because it runs only inside the constructor. The slots
    // it connects are called later, so they capture this and choice by value. The shortcut belongs
    // to the dialog and acts while the dialog's window is active.
    const auto button = [&](const QString &caption, const QString &name, WorkModeChoice choice, Qt::Key key) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setMinimumHeight(60);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this, choice] { choose(choice); });
    };
    button(QStringLiteral("Linked-Net Sale[F4]"), QStringLiteral("btnLinkedNet"), WorkModeChoice::LinkedNet, Qt::Key_F4);
    button(QStringLiteral("Off-net sale[F5]"), QStringLiteral("btnOffNet"), WorkModeChoice::OffNet, Qt::Key_F5);
    layout->addLayout(buttons);
}

void TfrmLoginOptions::showEvent(QShowEvent *event)
{
    // Closing with Esc leaves m_choice as it is, so without this reset a dialog shown again would
    // report the mode picked the time before.
    m_choice = WorkModeChoice::None;
    LoadSysFilePicture(*m_photo, QStringLiteral("LoginPhoto"));
    QDialog::showEvent(event);
}

void TfrmLoginOptions::choose(WorkModeChoice choice)
{
    m_choice = choice;
    accept();
}

} // namespace tvx::pos
