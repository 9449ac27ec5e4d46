#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/routines/desk/OrganisationDefaults.h"

class QComboBox;

namespace tvx::frame {

// "Default selection": the warehouse, client and supplier that new bills propose on this
// workstation, chosen among the parties that are not stopped.
class TfrmSelectSET : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmSelectSET(QWidget *parent = nullptr);

    void IniForm() override;

private:
    QComboBox *list(DefaultPartyKind kind) const;
    void fill(DefaultPartyKind kind);
    QString chosenKey(DefaultPartyKind kind) const;
    void save();

    QComboBox *m_store = nullptr;
    QComboBox *m_client = nullptr;
    QComboBox *m_supplier = nullptr;
};

} // namespace tvx::frame
