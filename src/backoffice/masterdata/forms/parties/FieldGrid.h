#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace tvx::frame {
class RecordBinding;
}

namespace tvx::masterdata {

class PickBox;

// Lays out the inputs of a record editor in two columns of captioned fields and binds each
// to its column of the record. Inputs are named after their column ("edtSupplierCode",
// "chkStopFlag", "cmbPriceLevel"), so the editors and their tests find them by column.
class FieldGrid {
public:
    FieldGrid(QWidget *body, frame::RecordBinding &binding);

    QLineEdit *text(const QString &caption, const QString &field);
    QCheckBox *flag(const QString &caption, const QString &field);
    // A list whose item index is the stored value.
    QComboBox *indexList(const QString &caption, const QString &field, const QStringList &items);
    // A list whose item texts are the stored values.
    QComboBox *textList(const QString &caption, const QString &field, const QStringList &items);
    // A list of rows of another table (item data = key), filled by the editor; the blank first
    // item stores null.
    QComboBox *lookup(const QString &caption, const QString &field);
    QDateEdit *date(const QString &caption, const QString &field);
    QSpinBox *number(const QString &caption, const QString &field, int maximum);
    QDoubleSpinBox *amount(const QString &caption, const QString &field, int decimals = 2);
    // Shows `displayField`; the editor sets the key column behind it when the operator picks.
    PickBox *pick(const QString &caption, const QString &displayField);
    // A whole row.
    QPlainTextEdit *memo(const QString &caption, const QString &field);

    // Shows or hides an input with its caption.
    void setRowVisible(QWidget *input, bool visible);

private:
    // A new input named `prefix` + `field`, placed under its caption and bound.
    template <typename T>
    T *add(const char *prefix, const QString &caption, const QString &field, bool wholeRow = false);
    void place(const QString &caption, QWidget *input, bool wholeRow);

    QWidget *m_body;
    frame::RecordBinding &m_binding;
    QGridLayout *m_grid;
    int m_cell = 0;
    QHash<QWidget *, QLabel *> m_captions;
};

} // namespace tvx::masterdata
