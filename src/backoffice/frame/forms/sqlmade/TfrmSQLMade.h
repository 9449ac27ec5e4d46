#pragma once

#include "backoffice/frame/forms/base/TfrmRoot.h"

#include "platform/db/DataSet.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

class RecordBinding;

// The editor of the data dictionary: the SQL entries of one type with their texts, and the
// grid columns of the current entry, which it can generate from the result fields of the
// text. Edits stay in memory until saved. Only the system administrator opens it.
class TfrmSQLMade : public TfrmRoot {
    Q_OBJECT

public:
    explicit TfrmSQLMade(QWidget *parent = nullptr);
    ~TfrmSQLMade() override;

    void IniForm() override;

    // The window's commands, as its buttons run them.
    void Query();
    void AddEntry();
    // Replaces the current entry's columns by those of its SQL text.
    void GenerateFields();
    void DeleteFieldRow();
    void Save();
    void DeleteEntry();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openType();
    void entryChanged();
    void sqlLeft();

    db::DataSet m_entries;
    db::DataSet m_fields;
    QString m_entryDataNo;  // the current entry's key as its column rows carry it
    RecordBinding *m_binding;
    QComboBox *m_type;
    QLineEdit *m_search;
    grid::DataGrid *m_entryGrid;
    grid::DataGrid *m_fieldGrid;
    QLineEdit *m_dataNo;
    QPlainTextEdit *m_sql;
};

} // namespace tvx::frame
