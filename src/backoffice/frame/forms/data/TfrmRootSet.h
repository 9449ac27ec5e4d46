#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/routines/metadata/RecordSaving.h"
#include "platform/db/DataSet.h"

#include <QList>
#include <QString>
#include <QVariant>

class QCheckBox;
class QPushButton;

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

class RecordBinding;

// The modal editor of one record of one table, the base of the master-data editors. The
// window that lists the table owns it, sets the opening properties before each show and
// shows it to add (EditFlag 1), change (2) or view (3) a record. The subclass binds its
// controls to the record through dsBaseInfo() and adds its checks in CheckRecord().
//
// Save: a code is proposed when CodeFieldName is set and the code is empty, the checks run,
// and the record is written in one transaction (SaveRecord); then "Saving the data has
// succeeded!" and either the next new record ("Go on adding") or the editor closes. A
// duplicate code or a failed write leaves the record in editing for correction.
class TfrmRootSet : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmRootSet(QWidget *parent = nullptr);
    ~TfrmRootSet() override;

    // Opening properties, set by the opener before every show.
    const QString &TableName() const { return m_tableName; }
    void setTableName(const QString &table) { m_tableName = table; }
    const QString &TableKey() const { return m_tableKey; }
    void setTableKey(const QString &field) { m_tableKey = field; }
    // A dictionary SQL text with its one "%s"; the editor puts the record's condition there.
    const QString &BaseSQL() const { return m_baseSQL; }
    void setBaseSQL(const QString &sql) { m_baseSQL = sql; }
    // The record's key; after a new record was saved, the key it was given.
    const QString &KeyValue() const { return m_keyValue; }
    void setKeyValue(const QString &key) { m_keyValue = key; }
    int EditFlag() const { return m_editFlag; }
    void setEditFlag(int flag) { m_editFlag = flag; }
    // The type node chosen in the opener's tree; subclasses put it into a new record.
    const QString &TypeNoValue() const { return m_typeNoValue; }
    void setTypeNoValue(const QString &no) { m_typeNoValue = no; }
    const QString &TypeNameValue() const { return m_typeNameValue; }
    void setTypeNameValue(const QString &name) { m_typeNameValue = name; }

    // Set by subclasses: the code column (checked for duplicates on save) and the length of
    // the code proposed when it is left empty (0: none is proposed).
    const QString &CodeFieldName() const { return m_codeFieldName; }
    void setCodeFieldName(const QString &field) { m_codeFieldName = field; }
    int NewCodeLength() const { return m_newCodeLength; }
    void setNewCodeLength(int length) { m_newCodeLength = length; }
    // How a new record gets its key, for a table that numbers its rows in a way of its own.
    void setNewRecordKey(NewRecordKey key) { m_newRecordKey = std::move(key); }
    // The error shown when the save fails.
    const QString &SaveFailedText() const { return m_saveFailedText; }
    void setSaveFailedText(const QString &text) { m_saveFailedText = text; }

    db::DataSet &dtsBaseInfo() { return m_record; }
    RecordBinding &dsBaseInfo() const { return *m_binding; }
    QWidget *pnlBody() const { return m_body; }
    QPushButton *suibtSave() const { return m_save; }
    QPushButton *suibtCancel() const { return m_cancel; }
    QCheckBox *suichkContinue() const { return m_continue; }

    // Whether a record was written since the editor was last shown. An opener changes
    // nothing of its own when it was not.
    bool RecordSaved() const { return m_saved; }

    // The editor serves the window that opened it, whose rights on adding and changing
    // decided whether it was opened; it has none of its own.
    void LoadUserRights() override;
    void IniForm() override;
    // Writes the current record and tells the owner (RefreshData).
    virtual RecordSaveResult SaveRecord();
    // Starts the next new record as a copy of the one just saved, without its key and code.
    virtual void AddData();

    void done(int result) override;

signals:
    // A record was written: the windows that list the table requery.
    void RefreshData();

protected:
    // Focuses the field's editor, bringing the page that holds it to the front.
    void focusField(const QString &field);
    // The subclass's checks before a save, each telling the operator what is missing and
    // focusing the field; false stops the save.
    virtual bool CheckRecord();
    // The subclass's further writes, inside the save's transaction.
    virtual Status SaveInTransaction(db::Connection &connection, db::DataSet &record);
    // "Save [F5]".
    virtual void suibtSaveClick();
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;
    // Opening: the first editable field takes the focus, and the record as opened is what a
    // Cancel compares with before it asks.
    void showEvent(QShowEvent *event) override;

private:
    bool openRecord();
    void focusCode();
    void focusFirstEditor();
    void rememberUntouched();
    // A record that differs from the one opened (or started by "Go on adding").
    bool hasPendingRecord() const;

    QString m_tableName;
    QString m_tableKey;
    NewRecordKey m_newRecordKey;
    QString m_baseSQL;
    QString m_keyValue;
    int m_editFlag = EditFlagView;
    QString m_typeNoValue;
    QString m_typeNameValue;
    QString m_codeFieldName;
    int m_newCodeLength = 0;
    QString m_saveFailedText = QStringLiteral("saving data has failed. The same code exists!");
    bool m_saved = false;
    QList<QVariant> m_untouched;

    db::DataSet m_record;
    RecordBinding *m_binding;
    QWidget *m_body;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QCheckBox *m_continue;
};

} // namespace tvx::frame
