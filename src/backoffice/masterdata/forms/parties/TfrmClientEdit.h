#pragma once

#include "backoffice/masterdata/forms/parties/TfrmPartyEdit.h"

#include <QList>

class QComboBox;

namespace tvx::masterdata {

// "Client Edit": one client with its type, salesman, level, customer-relations codes, credit
// and initial receivable. A new client is granted to the operator who adds it, in the
// transaction that writes it.
class TfrmClientEdit : public TfrmPartyEdit {
    Q_OBJECT

public:
    explicit TfrmClientEdit(QWidget *parent = nullptr);

protected:
    Status SaveInTransaction(db::Connection &connection, db::DataSet &record) override;
    Status BeforeWrite(db::DataSet &record) override;
    void RecordOpened() override;

private:
    struct Lookup {
        QComboBox *list;
        QString table;
        QString keyField;
        QString nameField;
    };
    void addLookup(const QString &caption, const QString &field, const QString &table, const QString &nameField);

    QList<Lookup> m_lookups;
};

} // namespace tvx::masterdata
