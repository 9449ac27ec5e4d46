/*
 * Lays out a picture, three lines of text and an OK button. The constructor leaves the labels
 * empty; IniForm() fills them from the login context, the program's edition number and the
 * connected database, so the texts are as current as its last call.
 */
#include "backoffice/frame/forms/admin/TfrmAbout.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/forms/main/TfrmLogoImage.h"
#include "backoffice/frame/routines/books/DatabaseRoutines.h"
#include "backoffice/frame/routines/common/SystemNames.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

// The object name is set here because the labels are created in the constructor's initializer
// list, before its body runs.
QLabel *label(const char *objectName, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent)
    : TfrmRootDialog(parent), m_picture(label("Image1", this)), m_softwareName(label("lblSoftwareName", this)),
      m_edition(label("lblEdition", this)), m_version(label("lblVersion", this))
{
    setWindowTitle(QStringLiteral("About"));
    m_picture->setAlignment(Qt::AlignCenter);
    QPushButton *ok = DialogButton(QStringLiteral("OK"), "btnOK", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addWidget(m_softwareName);
    layout->addWidget(m_edition);
    layout->addWidget(m_version);
    layout->addLayout(ButtonRow({ok}));
}

void TfrmAbout::LoadUserRights() {}

void TfrmAbout::IniForm()
{
    TfrmRootDialog::IniForm();
    const LoginContext &login = context();
    frmLogoImage().LoadImage(login.SoftwareName, m_picture);
    m_softwareName->setText(login.SoftwareName);
    m_edition->setText(QStringLiteral("Edition:") + GetEditionName(ProgramEditionNo));
    // Without a connection, or when the version can't be read, the text falls back to an empty
    // string and the label shows just "Version:V"; a stored "2.1" would show as "Version:V2.1".
    const QString version =
        DMFM().hasConnection() ? GetDatabaseVersion(DMFM().PADOConnetion1()).valueOr(QString()) : QString();
    m_version->setText(QStringLiteral("Version:V") + version);
}

} // namespace tvx::frame
