#pragma once

#include "backoffice/frame/routines/books/AccountRegistry.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace tvx::frame {

// The options page of the account-book parameter window: the controls bound to the options
// of one registry row. It shows a row and gives it back with the options as the operator set
// them; the window applies the rules that need the registry.
class BookOptionsPage : public QWidget {
    Q_OBJECT

public:
    explicit BookOptionsPage(QWidget *parent = nullptr);

    void showBook(const AccountBook &book);
    // The shown row with the options of the controls.
    AccountBook book() const;

    QCheckBox *posFlag() const { return m_posFlag; }

private:
    void updateLengthVisibility();

    AccountBook m_book;
    QCheckBox *m_minusStorage;
    QComboBox *m_storageCountType;
    QCheckBox *m_underCostSale;
    QCheckBox *m_printPrivew;
    QComboBox *m_getBillType;
    QLabel *m_orderNoLengthLabel;
    QSpinBox *m_orderNoLength;
    QCheckBox *m_birthAlarm;
    QSpinBox *m_alarmBeforeDay;
    QButtonGroup *m_sGetPriceType;
    QDoubleSpinBox *m_cPriceY;
    QButtonGroup *m_buyPriceType;
    QDoubleSpinBox *m_cPriceX;
    QCheckBox *m_posFlag;
    QCheckBox *m_useOA;
};

} // namespace tvx::frame
