#pragma once

#include "pos/forms/keypads/KeyPadPages.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tvx::pos {

// What the two touch pads share: the edit, the row "Delete", confirm, close above the key
// pages, and the key routine. The pads differ in what confirming means.
class KeyPadDialog : public QDialog {
    Q_OBJECT

public:
    struct Buttons {
        QString confirm;
        QString confirmName;
        QString close;
        QString closeName;
    };

    bool isMax() const { return m_pages->isMax(); }

protected:
    KeyPadDialog(const KeyPadPages::Layout &layout, const Buttons &buttons, QWidget *parent);

    QLineEdit *edit() const { return m_edit; }
    KeyPadPages *pages() const { return m_pages; }
    // Puts `widget` above the edit.
    void addHeader(QWidget *widget);
    virtual void confirm() = 0;

private:
    QPushButton *button(const QString &caption, const QString &name);

    QVBoxLayout *m_layout;
    QLineEdit *m_edit;
    KeyPadPages *m_pages;
};

} // namespace tvx::pos
