/*
 * Asks for a begin date, an end date and a discount fraction, and hands them out only once they
 * have passed the checks. What is typed stays in the editors; confirm() tests it and copies it
 * into the separate result members that the getters read. Quitting goes straight to reject() and
 * leaves those members untouched.
 */
#include "backoffice/frame/forms/books/TfrmSelectDateNDisc.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "shared/routines/MessageBoxes.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::frame {

namespace {

QDateEdit *dateEditor(const char *name, QWidget *parent)
{
    auto *e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return e;
}

} // namespace

TfrmSelectDateNDisc::TfrmSelectDateNDisc(QWidget *parent) : TfrmRootDialog(parent)
{
    setWindowTitle(QStringLiteral("选择处理日期和折扣"));
    m_beginEdit = dateEditor("dtpBegin", this);
    m_endEdit = dateEditor("dtpEnd", this);
    m_discountEdit = new QLineEdit(QStringLiteral("0.8"), this);
    m_discountEdit->setObjectName(QStringLiteral("edtDisc"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("开始日期"), m_beginEdit);
    form->addRow(QStringLiteral("结束日期"), m_endEdit);
    form->addRow(QStringLiteral("折扣(小数)"), m_discountEdit);

    QPushButton *ok = DialogButton(QStringLiteral("确定"), "btnOK", this);
    QPushButton *quit = DialogButton(QStringLiteral("退出"), "btnQuit", this);
    connect(ok, &QPushButton::clicked, this, &TfrmSelectDateNDisc::confirm);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ButtonRow({ok, quit}));
}

void TfrmSelectDateNDisc::setDates(const QDate &begin, const QDate &end)
{
    m_beginEdit->setDate(begin);
    m_endEdit->setDate(end);
}

void TfrmSelectDateNDisc::LoadUserRights() {}

void TfrmSelectDateNDisc::confirm()
{
    const QDate begin = m_beginEdit->date();
    const QDate end = m_endEdit->date();
    // A period of one day, with begin equal to end, is accepted; only a begin after the end is
    // refused.
    if (!begin.isValid() || !end.isValid() || begin > end) {
        ShowHintBox(QStringLiteral("Please choose the beginning date and ending date!"));
        return;
    }
    // The fraction is typed with a decimal point whatever the locale.
    bool isNumber = false;
    const double discount = QLocale::c().toDouble(m_discountEdit->text().trimmed(), &isNumber);
    // The range test is negated as a whole so that a NaN, for which both comparisons are false, is
    // refused too. The preset 0.8 and 1 pass; 0, 1.2 and 80 do not.
    if (!isNumber || !(discount > 0.0 && discount <= 1.0)) {
        ShowHintBox(QStringLiteral("Please input the discount as a decimal fraction above 0 and at most 1, such as 0.8!"));
        m_discountEdit->setFocus();
        m_discountEdit->selectAll();
        return;
    }
    // The results are written together, after the last check, so a refused entry cannot leave a
    // half-updated set behind.
    m_begin = begin;
    m_end = end;
    m_discount = discount;
    m_ok = true;
    accept();
}

} // namespace tvx::frame
