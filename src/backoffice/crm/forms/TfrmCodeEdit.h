#pragma once

#include "backoffice/crm/forms/TfrmRootClientSet.h"
#include "backoffice/crm/rules/CodeTables.h"

namespace tvx::crm {

// The little editor of one code of a CRM code table: its code (for the kinds that have one),
// name and remark. A missing value is hinted and focused; after a save the editor stays open
// with the saved values.
class TfrmCodeEdit : public TfrmRootClientSet {
    Q_OBJECT

public:
    // `kind` indexes codeTables(); the hints are the kind's own texts.
    TfrmCodeEdit(int kind, const QString &caption, const QString &codeHint, const QString &nameHint,
                 QWidget *parent = nullptr);

protected:
    void suibtSaveClick() override;

private:
    const CodeTable &m_table;
    QString m_codeHint;
    QString m_nameHint;
};

} // namespace tvx::crm
