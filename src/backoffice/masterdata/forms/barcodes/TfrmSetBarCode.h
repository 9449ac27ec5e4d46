#pragma once

#include "backoffice/masterdata/forms/goodsquery/TfrmGoodsQuery.h"

#include <QFileDialog>

namespace tvx::masterdata {

// "User-defined BarCode": the operator's own barcodes of goods, colours and sizes, edited in
// the grid and stored by "Save"; rows come from typing a goods code, name or barcode (or
// picking a goods), from a search of the stored rows, or from a worksheet ("Import").
class TfrmSetBarCode : public TfrmGoodsQuery {
    Q_OBJECT

public:
    explicit TfrmSetBarCode(QWidget *parent = nullptr);

    void IniForm() override;
    void Search() override;
    // The current row takes a goods (with its colour and size reset); no goods empties it.
    virtual void FillGoodsRow(const db::DataSet &goods, const QString &barcode);
    void Save();          // "Save"
    void DeleteRow();     // "Del row"
    void DeleteBarcode(); // "Del Barcode"
    void Import();        // "Import"

    QFileDialog *dlgImport() const { return m_import; }

private:
    void fieldChanged(const QString &field);
    void goodsTyped(const QString &text);
    // One goods marked in the picker; `lParam` 1 while more follow.
    void GoodsSelected(qint64 goodsNo, int lParam);
    struct MemberColumns;
    static const MemberColumns ColorColumns;
    static const MemberColumns SizeColumns;
    void chooseMember(const MemberColumns &columns); // the current row's colour or size
    void buttonClicked(const QString &field);
    bool openGrid(const frame::SqlCondition &condition);
    void padRows(int count);

    QString m_sql;
    QFileDialog *m_import;
    bool m_writing = false; // the change handlers are detached while set
};

} // namespace tvx::masterdata
