#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tvx::masterdata {

// A read-only box with a button beside it: the box shows what was chosen (a type, a salesman,
// a department), the button asks the editor to let the operator choose. Enter in the box
// does the same; the editor that owns the box handles both through pickRequested.
class PickBox : public QWidget {
    Q_OBJECT

public:
    explicit PickBox(const QString &objectName, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QToolButton *button() const { return m_button; }

signals:
    void pickRequested();

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
};

} // namespace tvx::masterdata
