#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

#include <QDate>

class QDateEdit;
class QLineEdit;

namespace tvx::frame {

// "版本号输入": the number and date of a new schema version, above the latest one. The caller
// shows it modally and reads blnSave, fltVersion and dtDate.
class TfrmVesionInput : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmVesionInput(double latestVersion, QWidget *parent = nullptr);

    void LoadUserRights() override;
    // "确定": checks the number, keeps it with the date and closes.
    void confirm();

    bool blnSave() const { return m_saved; }
    double fltVersion() const { return m_version; }
    QDate dtDate() const { return m_date; }

private:
    double m_latestVersion;
    bool m_saved = false;
    double m_version = 0;
    QDate m_date;
    QLineEdit *m_newVersion;
    QDateEdit *m_dateEdit;
};

} // namespace tvx::frame
