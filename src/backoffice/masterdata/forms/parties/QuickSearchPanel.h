#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tvx::frame {
class TfrmRootBaseInfo;
}

namespace tvx::masterdata {

// The quick search of a list window: "Quickly Search" on the toolbar shows or hides a row
// with a code box, a name box and "Search", which lists the rows whose code contains the code
// text and whose name contains the name text (an empty box does not count) and moves to the
// first of them. The list's fixed and visibility conditions still apply.
class QuickSearchPanel : public QWidget {
    Q_OBJECT

public:
    // `codeField` and `nameField` are columns of the list's SQL, optionally with its alias.
    QuickSearchPanel(frame::TfrmRootBaseInfo &list, QString codeField, QString nameField);

    QLineEdit *codeBox() const { return m_code; }
    QLineEdit *nameBox() const { return m_name; }

    void Search();

private:
    frame::TfrmRootBaseInfo &m_list;
    QString m_codeField;
    QString m_nameField;
    QLineEdit *m_code;
    QLineEdit *m_name;
};

} // namespace tvx::masterdata
