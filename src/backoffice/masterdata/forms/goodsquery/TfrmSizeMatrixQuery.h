#pragma once

#include "backoffice/masterdata/forms/goodsquery/TfrmGoodsQuery.h"
#include "backoffice/masterdata/rules/ColorSizeMatrix.h"

class QLineEdit;

namespace tvx::masterdata {

// A summary with one column (or pair of columns) per size. The sizes follow the goods-code
// and goods-name boxes at every search; the rows follow every filter box.
class TfrmSizeMatrixQuery : public TfrmGoodsQuery {
    Q_OBJECT

public:
    TfrmSizeMatrixQuery(SizeMatrixKind kind, QWidget *parent = nullptr);

    void IniForm() override;
    void Search() override;

protected:
    void setGoodsBoxes(QLineEdit *code, QLineEdit *name);
    // The boxes of the purchase and sales summaries: the period, the party (supplier or
    // client) and warehouse by name, the goods by name and code.
    void addTradeFilters(const QString &partyLabel, const QString &partyField);
    // Opens the matrix under the condition; false when the database refused it (shown).
    bool OpenMatrix(const frame::SqlCondition &condition);
    // Called before and after the grid is (re)opened.
    virtual void beforeOpen() {}
    virtual void afterOpen() {}
    // The condition of the first opening on show.
    virtual QString openingCondition() const { return QStringLiteral("1=2"); }

private:
    SizeMatrixKind m_kind;
    QLineEdit *m_goodsCode = nullptr;
    QLineEdit *m_goodsName = nullptr;
};

} // namespace tvx::masterdata
