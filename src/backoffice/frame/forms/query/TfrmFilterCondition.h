#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/routines/metadata/ConditionChoices.h"
#include "platform/db/Dialect.h"
#include "shared/routines/SqlCondition.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tvx::db {
class DataSet;
}

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// The query-condition dialog: the operator adds conditions one by one (field, comparison,
// value, joined by And or Or) to the window's condition rows, and OK turns them into a
// condition with parameters. The rows are the calling window's, so they are listed again
// the next time the window shows the dialog.
class TfrmFilterCondition : public TfrmRootDialog {
    Q_OBJECT

public:
    // `fields` holds the module's XTFCondition rows and `conditions` the window's condition
    // rows (XTFilterTemp layout); both belong to the caller and outlive the dialog.
    TfrmFilterCondition(db::DataSet &fields, db::DataSet &conditions, const db::Dialect &dialect,
                        QWidget *parent = nullptr);
    ~TfrmFilterCondition() override;

    db::DataSet &dtsFields() const { return m_fields; }
    db::DataSet &dtsQuery() const { return m_conditions; }
    // The condition of the rows and its values once OK was accepted; empty otherwise.
    const SqlCondition &FilterString() const { return m_filter; }
    const QString &FilterExplain() const { return m_explain; }
    bool IsOK() const { return m_isOk; }

    // The dialog serves the window that opened it, whose rights apply; it has none of its own.
    void LoadUserRights() override;

private:
    void buildControls();
    void chooseField(int index);
    void showInput(ConditionInput input, int typeValue);
    void pickValue();
    void addCondition();
    void deleteCondition();
    void clearConditions();
    void confirm();
    void cancelDialog();
    // Shows the hint of a refused input and puts the focus where it is to be corrected.
    void refuse(const QString &text, QWidget *focus);
    int fieldInt(const QString &column) const;

    db::DataSet &m_fields;
    db::DataSet &m_conditions;
    db::Dialect m_dialect;

    QComboBox *m_cmbFieldName = nullptr;
    QComboBox *m_cmbOperator = nullptr;
    QComboBox *m_suiComboBox1 = nullptr;
    QLineEdit *m_edtValue = nullptr;
    QPushButton *m_btSelectType = nullptr;
    QComboBox *m_cmbValue = nullptr;
    QWidget *m_pnlValue = nullptr;
    QDateEdit *m_dteStart = nullptr;
    QDateEdit *m_dteEnd = nullptr;
    grid::DataGrid *m_grdCondition = nullptr;

    ConditionInput m_input = ConditionInput::Text;
    int m_pickerKind = 0;      // TypeValue of the picker behind the button
    QString m_strRealValue;    // the key or code behind a picked value
    SqlCondition m_filter;
    QString m_explain;
    bool m_isOk = false;
};

} // namespace tvx::frame
