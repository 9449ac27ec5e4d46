/*
 * Asks for the number and date of a new schema version and keeps them for the caller. confirm()
 * has the typed number checked against the latest version, and only a number that passes is stored
 * and closes the window. After a cancel blnSave() is still false, and the number and date hold
 * their initial 0 and null date.
 */
#include "backoffice/frame/forms/admin/TfrmVesionInput.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/routines/books/UpgradePackage.h"
#include "shared/routines/MessageBoxes.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

TfrmVesionInput::TfrmVesionInput(double latestVersion, QWidget *parent)
    : TfrmRootDialog(parent), m_latestVersion(latestVersion), m_newVersion(new QLineEdit(this)),
      m_dateEdit(new QDateEdit(QDate::currentDate(), this))
{
    setWindowTitle(QStringLiteral("版本号输入"));
    // The C locale gives a decimal point whatever the system's settings, and two places fit the
    // limit told in the note below: 3.1 appears as 3.10.
    auto *latest = new QLineEdit(QLocale::c().toString(latestVersion, 'f', 2), this);
    latest->setObjectName(QStringLiteral("edtLastVersion"));
    latest->setReadOnly(true);
    m_newVersion->setObjectName(QStringLiteral("edtVersion"));
    m_dateEdit->setObjectName(QStringLiteral("dtpDate"));
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));

    QPushButton *ok = DialogButton(QStringLiteral("确定"), "btnOK", this);
    QPushButton *cancel = DialogButton(QStringLiteral("取消"), "btnCancel", this);
    connect(ok, &QPushButton::clicked, this, &TfrmVesionInput::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("最近版本："), latest);
    form->addRow(QStringLiteral("本次版本号："), m_newVersion);
    form->addRow(QStringLiteral("日期："), m_dateEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("(注意：版本号最多只能用2位小数表示)"), this));
    layout->addLayout(ButtonRow({ok, cancel}));
}

// A step of the builder, which only the system administrator opens.
void TfrmVesionInput::LoadUserRights() {}

void TfrmVesionInput::confirm()
{
    const auto version = CheckNewVersion(m_newVersion->text(), m_latestVersion);
    // A refused number leaves the window open with the text in place and the result fields
    // untouched.
    if (!version) {
        ShowHintBox(version.error());
        m_newVersion->setFocus();
        return;
    }
    // The results are stored before accept(), because the caller reads them as soon as exec()
    // returns.
    m_version = *version;
    m_date = m_dateEdit->date();
    m_saved = true;
    accept();
}

} // namespace tvx::frame
