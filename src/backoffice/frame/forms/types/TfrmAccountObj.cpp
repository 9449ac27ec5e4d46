/*
 * Sets up the shared type tree for account subjects by giving it their table and an editor with
 * one extra field.
 */
#include "backoffice/frame/forms/types/TfrmAccountObj.h"

#include "backoffice/frame/forms/types/TfrmTypeEdit.h"

namespace tvx::frame {

// Q_OBJECT in a source file needs the moc include at the end.
class TfrmAccountObjEdit : public TfrmTypeEdit {
    Q_OBJECT

public:
    explicit TfrmAccountObjEdit(QWidget *parent) : TfrmTypeEdit(parent)
    {
        setWindowTitle(QStringLiteral("会计科目编辑"));
        addField(QStringLiteral("Memo"), QStringLiteral("Memo"));
    }
};

TfrmAccountObj::TfrmAccountObj(QWidget *parent) : TfrmTypeBase(parent)
{
    setWindowTitle(QStringLiteral("会计科目"));
    setTreeTable(AccountObjTable());
    setTypeEdit(new TfrmAccountObjEdit(this));
}

} // namespace tvx::frame

#include "TfrmAccountObj.moc"
