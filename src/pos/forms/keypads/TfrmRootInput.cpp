/*
 * Asks for one value on a touch pad and checks it before closing. Each opening resets the saved
 * flag, the result and the edit from the input kind, so the kind has to be set before the pad is
 * shown. OK and Enter both end in confirm(), which accepts only a text that CheckInput passes.
 */
#include "pos/forms/keypads/TfrmRootInput.h"

#include "pos/forms/keypads/KeyInputField.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QShowEvent>

namespace tvx::pos {

namespace {

// Amount shortcuts down the left, then the digits.
KeyPadPages::Layout rootInputKeys()
{
    return {{{"20", "0", "1", "2", "3"}, {"50", "10", "4", "5", "6"}, {"100", ".", "7", "8", "9"}},
            QSize(50, 50), QSize(60, 60), QTabWidget::South};
}

} // namespace

TfrmRootInput::TfrmRootInput(QWidget *parent)
    : KeyPadDialog(rootInputKeys(),
                   {QStringLiteral("OK"), QStringLiteral("btnOK"), QStringLiteral("Cacel"), QStringLiteral("btnCancel")},
                   parent),
      m_lblMsg(new QLabel(this))
{
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    addHeader(m_lblMsg);
    connect(edit(), &QLineEdit::returnPressed, this, &TfrmRootInput::confirm);
    OpenKeyInputOnDoubleClick(*edit());
}

void TfrmRootInput::setPrompt(const QString &text)
{
    m_lblMsg->setText(text);
}

void TfrmRootInput::showEvent(QShowEvent *event)
{
    KeyPadDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example after minimising; resetting
    // then would wipe what was typed.
    if (event->spontaneous())
        return;
    m_saved = false;
    m_result = StartingText(m_kind);
    pages()->setLettersShown(ShowsLetters(m_kind));
    edit()->setText(m_result);
    edit()->selectAll();
    edit()->setFocus();
}

void TfrmRootInput::confirm()
{
    const QString text = edit()->text();
    if (const Status s = CheckInput(m_kind, text); !s) {
        QMessageBox::information(this, QStringLiteral("Hint"), s.error());
        edit()->selectAll();
        edit()->setFocus();
        return;
    }
    // Result and flag are set before accept(), so they are ready when exec() returns.
    m_result = text;
    m_saved = true;
    accept();
}

} // namespace tvx::pos
