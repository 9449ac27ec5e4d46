#include "pos/forms/keypads/TfrmScreenEdit.h"

#include <QLineEdit>

namespace tvx::pos {

namespace {

// The text pad's digits run on in rows, with "10" and "." last.
KeyPadPages::Layout screenEditKeys()
{
    return {{{"20", "0", "1", "2", "3"}, {"50", "4", "5", "6", "7"}, {"100", "8", "9", "10", "."}},
            QSize(60, 60), QSize(80, 60), QTabWidget::North};
}

} // namespace

TfrmScreenEdit::TfrmScreenEdit(QWidget *parent)
    : KeyPadDialog(screenEditKeys(),
                   {QStringLiteral("Sure"), QStringLiteral("btnSure"), QStringLiteral("Close"), QStringLiteral("btnClose")},
                   parent)
{
    setWindowTitle(QStringLiteral("Key input"));
}

void TfrmScreenEdit::confirm()
{
    m_value = edit()->text();
    accept();
}

} // namespace tvx::pos
