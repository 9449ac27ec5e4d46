#pragma once

#include "backoffice/crm/forms/TfrmRootClientSet.h"
#include "backoffice/crm/rules/ClientRecords.h"

#include <memory>

class QComboBox;

namespace tvx::masterdata {
class FieldGrid;
}

namespace tvx::crm {

// The editor of one kind of CRM record of a client: the kind's required values are checked in
// order (hint and focus on the first missing one), the record is saved with the client, and
// "Go on adding" starts the next record of the same client. Kinds that write more than their
// row add it in SaveInTransaction.
class TfrmClientRecordEdit : public TfrmRootClientSet {
    Q_OBJECT

public:
    TfrmClientRecordEdit(ClientRecordKind kind, QWidget *parent = nullptr);
    ~TfrmClientRecordEdit() override;

    void IniForm() override;
    const ClientRecordTab &Tab() const { return m_tab; }

protected:
    masterdata::FieldGrid &fields() { return *m_fields; }
    // Lists filled on every show, after the client is known.
    void addOperatorList(QComboBox *list) { m_operatorLists << list; }
    void addContactList(QComboBox *list) { m_contactLists << list; }
    void addCodeList(QComboBox *list, const QString &table, const QString &key, const QString &name);
    // What a save does once the required values are there and before the row is written.
    virtual void BeforeSave() {}
    // The text of the error box when the save fails.
    virtual QString SaveFailed() const { return QStringLiteral("saving data has failed. The same code exists!"); }
    // Whether the editor stays open after a successful save.
    virtual bool StaysOpen() const { return false; }
    void suibtSaveClick() override;

private:
    struct CodeList {
        QComboBox *list;
        QString table, key, name;
    };
    void fillLists();
    void focusField(const QString &field);

    const ClientRecordTab &m_tab;
    std::unique_ptr<masterdata::FieldGrid> m_fields;
    QList<QComboBox *> m_operatorLists;
    QList<QComboBox *> m_contactLists;
    QList<CodeList> m_codeLists;
};

} // namespace tvx::crm
