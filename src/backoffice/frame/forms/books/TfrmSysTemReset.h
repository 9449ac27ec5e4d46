#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/Server.h"

#include <QString>

class QCheckBox;
class QProgressBar;

namespace tvx::frame {

// "Account-book clearing": empties the open book after asking, keeping what the three save
// options name. Only the system administrator may clear.
class TfrmSysTemReset : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmSysTemReset(QWidget *parent = nullptr);

    // The catalog that holds the registry of account books.
    void setRegistryCatalog(const QString &catalog) { m_registryCatalog = catalog; }

private:
    void updateBeginningOption();
    void ok();

    QString m_registryCatalog = db::registryCatalog;
    QCheckBox *m_saveBasic;
    QCheckBox *m_saveBeginning;
    QCheckBox *m_saveOperator;
    QProgressBar *m_progress;
};

} // namespace tvx::frame
