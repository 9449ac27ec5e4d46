#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::masterdata {

class QuickSearchPanel;

// "Goods": the goods by goods type, with the quick search on code and name and the goods
// reports. Deleting a goods removes the rows that belong to it alone with it, or nothing when
// stock, bills or other goods still refer to it.
class TfrmGoodsInfo : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmGoodsInfo(QWidget *parent = nullptr);

    QuickSearchPanel *quickSearch() const { return m_quickSearch; }
    void IniForm() override;
    void bDeleteOrderExecute();

private:
    QuickSearchPanel *m_quickSearch;
};

} // namespace tvx::masterdata
