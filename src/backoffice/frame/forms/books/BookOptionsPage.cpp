/*
 * Builds the controls for the options of one account book, fills them from a registry row and
 * reads them back. showBook keeps the whole row in m_book, and book() starts from that copy, so
 * fields without a control here, such as AccountNo, come back as they were loaded. The price rules
 * are radio groups whose button ids are the stored values. Nothing is written to the registry
 * here; the owning window takes the row from book() and saves it.
 */
#include "backoffice/frame/forms/books/BookOptionsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace tvx::frame {

namespace {

constexpr int LongestRunningNumber = 12;  // the registry's limit of OrderNoLength
constexpr int LongestReminder = 365;
constexpr double LargestCoefficient = 1000.0;

QCheckBox *check(const QString &caption, const char *name, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The order of the items matters: showBook and book() use the index of an entry as the stored
// value, so a new entry belongs at the end.
QComboBox *list(const char *name, std::initializer_list<QString> items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    for (const QString &item : items)
        c->addItem(item);
    return c;
}

// The box rounds and clamps what it is given: a stored 1.23456 comes back from book() as 1.2346,
// and 1500 comes back as 1000. It starts at 1, which leaves a multiplied price unchanged.
QDoubleSpinBox *coefficient(const char *name, QWidget *parent)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(4);
    s->setRange(0.0, LargestCoefficient);
    s->setValue(1.0);
    return s;
}

// A price rule: the four choices "0" to "3" and the coefficient of the last one.
QGroupBox *priceRule(const QString &title, const char *name, std::initializer_list<QString> choices,
                     QButtonGroup *&group, QDoubleSpinBox *coefficientBox, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    // The group is handed back through the reference parameter, so the page's member points to it
    // while the box owns it.
    group = new QButtonGroup(box);
    auto *layout = new QGridLayout(box);
    int id = 0;
    for (const QString &choice : choices) {
        auto *button = new QRadioButton(choice, box);
        button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(id));
        group->addButton(button, id);
        layout->addWidget(button, id, 0);
        ++id;
    }
    // After the loop id equals the number of choices: with four it is 4, so the coefficient lands
    // in row 3, beside the last choice.
    layout->addWidget(coefficientBox, id - 1, 1);
    // One button is checked from the start, so checkedId() gives 0 rather than -1 when book() is
    // called before a row is shown.
    group->button(0)->setChecked(true);
    return box;
}

// A stored value without a button falls back to the first choice: with ids 0 to 3, a 7 selects 0,
// and book() then returns 0.
void choose(QButtonGroup *group, int id)
{
    if (QAbstractButton *b = group->button(id))
        b->setChecked(true);
    else
        group->button(0)->setChecked(true);
}

} // namespace

BookOptionsPage::BookOptionsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsAccountOptions"));
    m_minusStorage = check(QStringLiteral("Allow minus stock"), "chkMinusStorage", this);
    m_storageCountType = list("cbxStorageCountType",
                              {QStringLiteral("加权平均"), QStringLiteral("先进先出"), QStringLiteral("后进先出"),
                               QStringLiteral("最后进价")},
                              this);
    // Hidden and in no layout, but still filled and read, so the stored counting type survives a
    // save although the operator cannot change it.
    m_storageCountType->hide();
    m_underCostSale = check(QStringLiteral("Reveal cost price when billing purchase"), "chkUnderCostSale", this);
    m_printPrivew = check(QStringLiteral("Previewing before print"), "chkPrintPrivew", this);
    m_getBillType = list("cbxGetBillType", {QStringLiteral("Date and Line"), QStringLiteral(" Line")}, this);
    m_orderNoLengthLabel = new QLabel(QStringLiteral("Length of Bill"), this);
    m_orderNoLength = new QSpinBox(this);
    m_orderNoLength->setObjectName(QStringLiteral("spnOrderNoLength"));
    // The spin box clamps to its range: a stored length of 15 is shown as 12 and returned as 12.
    m_orderNoLength->setRange(0, LongestRunningNumber);
    m_birthAlarm = check(QStringLiteral("Not used color group and size group"), "chkBirthAlarm", this);
    m_alarmBeforeDay = new QSpinBox(this);
    m_alarmBeforeDay->setObjectName(QStringLiteral("spnAlarmBeforeDay"));
    m_alarmBeforeDay->setRange(0, LongestReminder);
    // Like the counting type, this value is only carried through the page; one above 365 comes
    // back as 365.
    m_alarmBeforeDay->hide();
    // CPriceY belongs to the selling rule and CPriceX to the purchase rule; swapping the two boxes
    // would save each coefficient under the other rule.
    m_cPriceY = coefficient("edtCPriceY", this);
    m_cPriceX = coefficient("edtCPriceX", this);
    QGroupBox *selling = priceRule(QStringLiteral(" Rule of selling  price "), "rgSGetPriceType",
                                   {QStringLiteral("standard selling  price"),
                                    QStringLiteral("The latest selling  price to client"),
                                    QStringLiteral("According to the client's selling price levels"),
                                    QStringLiteral("Cost prices multiply coefficient A")},
                                   m_sGetPriceType, m_cPriceY, this);
    QGroupBox *buying = priceRule(QStringLiteral("Rule purchase price"), "rgBuyPriceType",
                                  {QStringLiteral("standard purchase price"),
                                   QStringLiteral("The latest purchase  price to supplier"),
                                   QStringLiteral("According to the supplier's purchase  price levels"),
                                   QStringLiteral("Cost prices multiply coefficient A")},
                                  m_buyPriceType, m_cPriceX, this);
    m_posFlag = check(QStringLiteral("This account book is POS account-book"), "chkPosFlag", this);
    m_useOA = check(QStringLiteral("Using OA Msg"), "chkUSeOA", this);

    auto *numbering = new QFormLayout;
    numbering->addRow(QStringLiteral("Bill Number Type"), m_getBillType);
    numbering->addRow(m_orderNoLengthLabel, m_orderNoLength);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_minusStorage);
    layout->addWidget(m_underCostSale);
    layout->addWidget(m_printPrivew);
    layout->addLayout(numbering);
    layout->addWidget(m_birthAlarm);
    layout->addWidget(selling);
    layout->addWidget(buying);
    layout->addWidget(m_posFlag);
    layout->addWidget(m_useOA);
    connect(m_getBillType, &QComboBox::currentIndexChanged, this, &BookOptionsPage::updateLengthVisibility);
    // The combo box took index 0 while it was filled, before the signal was connected, so the
    // first state has to be set by a direct call.
    updateLengthVisibility();
}

void BookOptionsPage::showBook(const AccountBook &book)
{
    m_book = book;
    m_minusStorage->setChecked(book.MinusStorage);
    m_storageCountType->setCurrentIndex(book.StorageCountType);
    m_underCostSale->setChecked(book.UnderCostSale);
    m_printPrivew->setChecked(book.PrintPrivew);
    // Every value other than 0 selects the second entry, so a stored 2 is returned by book() as 1.
    m_getBillType->setCurrentIndex(book.GetBillType == 0 ? 0 : 1);
    m_orderNoLength->setValue(book.OrderNoLength);
    m_birthAlarm->setChecked(book.BirthAlarm);
    m_alarmBeforeDay->setValue(book.AlarmBeforeDay);
    choose(m_sGetPriceType, book.SGetPriceType);
    m_cPriceY->setValue(book.CPriceY);
    choose(m_buyPriceType, book.BuyPriceType);
    m_cPriceX->setValue(book.CPriceX);
    m_posFlag->setChecked(book.PosFlag);
    m_useOA->setChecked(book.USeOA);
    // Called directly because currentIndexChanged is not emitted when the new row has the same
    // numbering type as the one before.
    updateLengthVisibility();
}

AccountBook BookOptionsPage::book() const
{
    AccountBook b = m_book;
    b.MinusStorage = m_minusStorage->isChecked();
    // The index is -1 when the stored value matched no entry, for example 5 in a list of four; the
    // row then gets 0.
    b.StorageCountType = std::max(0, m_storageCountType->currentIndex());
    b.UnderCostSale = m_underCostSale->isChecked();
    b.PrintPrivew = m_printPrivew->isChecked();
    b.GetBillType = std::max(0, m_getBillType->currentIndex());
    b.OrderNoLength = m_orderNoLength->value();
    b.BirthAlarm = m_birthAlarm->isChecked();
    b.AlarmBeforeDay = m_alarmBeforeDay->value();
    b.SGetPriceType = m_sGetPriceType->checkedId();
    b.CPriceY = m_cPriceY->value();
    b.BuyPriceType = m_buyPriceType->checkedId();
    b.CPriceX = m_cPriceX->value();
    b.PosFlag = m_posFlag->isChecked();
    b.USeOA = m_useOA->isChecked();
    return b;
}

void BookOptionsPage::updateLengthVisibility()
{
    // The entry's caption has a leading blank, hence the trimming. "Date and Line" does not match,
    // so the length is hidden for it, but the spin box keeps its value and book() still returns
    // it. Changing the caption means changing this text too.
    const bool running = m_getBillType->currentText().trimmed() == QLatin1String("Line");
    m_orderNoLengthLabel->setVisible(running);
    m_orderNoLength->setVisible(running);
}

} // namespace tvx::frame
