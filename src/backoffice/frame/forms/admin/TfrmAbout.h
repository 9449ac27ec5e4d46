#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QLabel;

namespace tvx::frame {

// "About": the program's name, its edition and the version of the open book, with the
// edition's own logo.
class TfrmAbout : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    // Everyone may see it: the window carries no rights.
    void LoadUserRights() override;
    void IniForm() override;

private:
    QLabel *m_picture;
    QLabel *m_softwareName;
    QLabel *m_edition;
    QLabel *m_version;
};

} // namespace tvx::frame
