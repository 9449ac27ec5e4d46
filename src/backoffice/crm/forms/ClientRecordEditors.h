#pragma once

#include "backoffice/crm/forms/TfrmClientRecordEdit.h"

#include <memory>

namespace tvx::grid {
class DataGrid;
}

namespace tvx::crm {

// "Connection records"
class TfrmContactEdit : public TfrmClientRecordEdit {
    Q_OBJECT
public:
    explicit TfrmContactEdit(QWidget *parent = nullptr);
    void IniForm() override;
};

// "Contact person"
class TfrmContactManEdit : public TfrmClientRecordEdit {
    Q_OBJECT
public:
    explicit TfrmContactManEdit(QWidget *parent = nullptr);
};

// "Service records"
class TfrmKHServer : public TfrmClientRecordEdit {
    Q_OBJECT
public:
    explicit TfrmKHServer(QWidget *parent = nullptr);
};

// "Visit in turn records"
class TfrmKHInterview : public TfrmClientRecordEdit {
    Q_OBJECT
public:
    explicit TfrmKHInterview(QWidget *parent = nullptr);
};

// "Related contracts"
class TfrmKHCompact : public TfrmClientRecordEdit {
    Q_OBJECT
public:
    explicit TfrmKHCompact(QWidget *parent = nullptr);
};

// "Terminate the cooperation": the client is stopped in the same transaction, and the editor
// stays open.
class TfrmKHStop : public TfrmClientRecordEdit {
    Q_OBJECT
public:
    explicit TfrmKHStop(QWidget *parent = nullptr);

protected:
    bool StaysOpen() const override { return true; }
    Status SaveInTransaction(db::Connection &connection, db::DataSet &record) override;
};

// "Sales opportunity" with the goods quoted in it; the lines are rewritten with the record.
class TfrmKHSaleChance : public TfrmClientRecordEdit {
    Q_OBJECT
public:
    explicit TfrmKHSaleChance(QWidget *parent = nullptr);
    ~TfrmKHSaleChance() override;

    void IniForm() override;
    db::DataSet &dtsDetail() { return m_lines; }
    grid::DataGrid *dbgDetail() const { return m_grid; }
    // "新增": picks a goods and adds its line; "删除行" removes the current line.
    void AddGoodsLine();
    void DeleteLine();

protected:
    QString SaveFailed() const override { return QStringLiteral("Saving data has failed. The same code exists!"); }
    void BeforeSave() override;
    Status SaveInTransaction(db::Connection &connection, db::DataSet &record) override;

private:
    void SaleChanceLineChanged(const QString &field);

    db::DataSet m_lines;
    grid::DataGrid *m_grid;
    bool m_recalculating = false;
};

// The editor of a tab's records, a dialog over `owner`; null for the operator-change tab.
std::unique_ptr<TfrmClientRecordEdit> CreateClientRecordEditor(ClientRecordKind kind, QWidget *owner);

} // namespace tvx::crm
