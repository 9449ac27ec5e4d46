/*
 * Sets up the shared type tree for client types with their table and a titled editor.
 */
#include "backoffice/frame/forms/types/TfrmClientTpye.h"

#include "backoffice/frame/forms/types/TfrmTypeEdit.h"

namespace tvx::frame {

// Declared here and not in the header, so its Q_OBJECT needs the moc include at the end.
class TfrmClientTypEdit : public TfrmTypeEdit {
    Q_OBJECT

public:
    explicit TfrmClientTypEdit(QWidget *parent) : TfrmTypeEdit(parent) { setWindowTitle(QStringLiteral("Client Type Edit")); }
};

TfrmClientTpye::TfrmClientTpye(QWidget *parent) : TfrmTypeBase(parent)
{
    setWindowTitle(QStringLiteral("Client Type"));
    setTreeTable(ClientTypeTable());
    setTypeEdit(new TfrmClientTypEdit(this));
}

} // namespace tvx::frame

#include "TfrmClientTpye.moc"
