#pragma once

#include "backoffice/masterdata/forms/goodsquery/TfrmGoodsQuery.h"

namespace tvx::masterdata {

class PhotoBox;

// "Photo management": one row per goods and colour of its colour group (missing rows are
// added on every opening), with the picture of the current row beside the grid.
class TfrmGoodsPhoto : public TfrmGoodsQuery {
    Q_OBJECT

public:
    explicit TfrmGoodsPhoto(QWidget *parent = nullptr);

    void IniForm() override;
    void Search() override;
    PhotoBox *photoBox() const { return m_photo; }

private:
    bool openGrid(const frame::SqlCondition &condition);
    void rowChanged();

    QString m_sql;
    PhotoBox *m_photo;
    bool m_loading = false; // while set, moving through rows decodes no picture
};

} // namespace tvx::masterdata
