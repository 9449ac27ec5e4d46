#pragma once

#include <QDialog>
#include <QString>

class QRadioButton;

namespace tvx::stock {

// A question with two answers as radio buttons and OK/Cancel: intResult() is 0 for the first
// answer, 1 for the second and -1 when the dialog was cancelled or closed.
class CountChoiceDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString prompt;
        QString first;
        QString second;
        QString ok;
        QString cancel;
    };
    CountChoiceDialog(const Texts &texts, QWidget *parent);
    int intResult() const { return m_result; }

private:
    QRadioButton *m_first;
    int m_result = -1;
};

// "How To Count The Stock": 0 a partial count, 1 a complete count.
class TfrmCheckMethod : public CountChoiceDialog {
    Q_OBJECT
public:
    explicit TfrmCheckMethod(QWidget *parent);
};

// The goods is counted on another line already: 0 add to that count, 1 overwrite it.
class TfrmCKCheckOptions : public CountChoiceDialog {
    Q_OBJECT
public:
    explicit TfrmCKCheckOptions(QWidget *parent);
};

} // namespace tvx::stock
