#pragma once

#include "backoffice/frame/forms/base/TfrmRootDialog.h"

#include <QDate>

class QDateEdit;
class QLineEdit;

namespace tvx::frame {

// "选择处理日期和折扣": the period and the discount (a decimal fraction) of the data
// processing. The caller sets the dates, shows it modally and reads blnOK and the values.
class TfrmSelectDateNDisc : public TfrmRootDialog {
    Q_OBJECT

public:
    explicit TfrmSelectDateNDisc(QWidget *parent = nullptr);

    void setDates(const QDate &begin, const QDate &end);

    bool blnOK() const { return m_ok; }
    QDate dtBeginDAte() const { return m_begin; }
    QDate dtEndDate() const { return m_end; }
    double fltDisc() const { return m_discount; }

    // Shown by the data processing, whose administrator has confirmed already.
    void LoadUserRights() override;

private:
    void confirm();

    QDateEdit *m_beginEdit;
    QDateEdit *m_endEdit;
    QLineEdit *m_discountEdit;
    bool m_ok = false;
    QDate m_begin;
    QDate m_end;
    double m_discount = 0.0;
};

} // namespace tvx::frame
