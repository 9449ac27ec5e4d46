#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace tvx::frame {

// The common face of the backup and restore windows: the open book's name, a file-name
// editor with a browse button, a progress bar that shows only while the work runs, the
// window's command button and "Cancel".
class TfrmBookFileDialog : public TfrmRootDialog {
    Q_OBJECT

public:
    void IniForm() override;

    QLineEdit *fileNameEditor() const { return m_fileName; }

protected:
    TfrmBookFileDialog(const QString &caption, const QString &fileLabel, const QString &commandCaption,
                       const char *commandName, QWidget *parent);

    // The browse button's file dialog; the chosen name, or empty when cancelled.
    virtual QString browse() = 0;
    // The command button.
    virtual void run() = 0;

    // Moves the progress bar (shown from the first step on) and paints it at once.
    void showProgress(int percent);
    void hideProgress();

private:
    QLabel *m_accountName;
    QLineEdit *m_fileName;
    QProgressBar *m_progress;
};

} // namespace tvx::frame
