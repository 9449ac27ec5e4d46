/*
 * Sets up the shared type tree for goods types with their table and a titled editor.
 */
#include "backoffice/frame/forms/types/TfrmGoodsType.h"

#include "backoffice/frame/forms/types/TfrmTypeEdit.h"

namespace tvx::frame {

class TfrmGoodsTypEdit : public TfrmTypeEdit {
    Q_OBJECT

public:
    explicit TfrmGoodsTypEdit(QWidget *parent) : TfrmTypeEdit(parent) { setWindowTitle(QStringLiteral("Goods Type Edit")); }
};

TfrmGoodsType::TfrmGoodsType(QWidget *parent) : TfrmTypeBase(parent)
{
    setWindowTitle(QStringLiteral("Goods Type"));
    setTreeTable(GoodsTypeTable());
    // The editor gets this window as parent and so goes away with it.
    setTypeEdit(new TfrmGoodsTypEdit(this));
}

} // namespace tvx::frame

#include "TfrmGoodsType.moc"
