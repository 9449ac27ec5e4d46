#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"
#include "backoffice/frame/routines/metadata/TypeTree.h"

#include <QList>
#include <QString>

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace tvx::frame {

// The node editor of a type tree: code and name of one node (and the further columns a
// subclass binds), saved through TypeTree. The type window prepares it for adding a node
// under a parent or for changing a node, then shows it modally; NameVaule answers the name
// saved, empty when nothing was saved. Closing without saving changes nothing.
//
// The editor applies no rights of its own: the type window's actions decide what may be done.
class TfrmTypeEdit : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmTypeEdit(QWidget *parent = nullptr);

    // Set by the type window before the first show.
    void setTreeTable(const TypeTreeTable &table) { m_table = table; }
    const QString &TreeTableName() const { return m_table.table; }
    const QString &CodeFieldName() const { return m_table.codeField; }

    // The next show adds a node under `parentKey` ("0": directly under the root).
    void prepareAdd(const QString &parentKey);
    // The next show changes the node `key`.
    void prepareModify(const QString &key);

    // The answer of the last show.
    const QString &NameVaule() const { return m_nameVaule; }
    const TypeNode &savedNode() const { return m_saved; }

    QLineEdit *suidbCode() const { return m_code; }
    QLineEdit *suidnName() const { return m_name; }
    QPushButton *suibtSave() const { return m_save; }
    QPushButton *suibtQuit() const { return m_quit; }

    void LoadUserRights() override;
    void IniForm() override;

    void Save();

protected:
    // A subclass binds a further column of the table to an input of its own.
    QLineEdit *addField(const QString &field, const QString &caption);

private:
    struct Field {
        QString field;
        QLineEdit *edit;
    };

    QLineEdit *m_code;
    QLineEdit *m_name;
    QPushButton *m_save;
    QPushButton *m_quit;
    QFormLayout *m_form;
    QList<Field> m_fields;

    TypeTreeTable m_table;
    bool m_adding = true;
    QString m_parentKey;
    QString m_key;
    QString m_nameVaule;
    TypeNode m_saved;
};

} // namespace tvx::frame
