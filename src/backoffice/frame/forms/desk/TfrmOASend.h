#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "platform/db/DataSet.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace tvx::grid {
class DataGrid;
}

namespace tvx::frame {

// "OA Msg": sends an internal message to the operators chosen from the list. Moving
// operators between the two lists changes only the lists. After a send both lists start
// again and the dialog stays open for the next message.
class TfrmOASend : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmOASend(QWidget *parent = nullptr);
    ~TfrmOASend() override;

    void IniForm() override;

    // Moves the current operator of `source` to the end of `dest`.
    static void MoveDts(db::DataSet &source, db::DataSet &dest);
    void moveAll(db::DataSet &source, db::DataSet &dest);
    // "Send", and Ctrl+Enter in the message text.
    void Send();

    db::DataSet &dtsSource() { return m_source; }
    db::DataSet &dtsdst() { return m_dest; }
    grid::DataGrid *DBGSource() const { return m_sourceGrid; }
    grid::DataGrid *DBGDst() const { return m_destGrid; }
    QLineEdit *edtSubject() const { return m_subject; }
    QTextEdit *EdtMsg() const { return m_text; }

protected:
    bool FormKeyDown(QKeyEvent *event, QWidget *focus) override;

private:
    void loadLists();

    db::DataSet m_source;
    db::DataSet m_dest;
    grid::DataGrid *m_sourceGrid;
    grid::DataGrid *m_destGrid;
    QLineEdit *m_subject;
    QTextEdit *m_text;
};

} // namespace tvx::frame
