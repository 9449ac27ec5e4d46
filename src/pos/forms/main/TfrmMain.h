#pragma once

#include "pos/rules/startup/PosStartUp.h"

#include <QKeySequence>
#include <QWidget>

#include <initializer_list>

class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;

namespace tvx::pos {

class PosLog;

inline constexpr const char *NotAvailableYetText = "This function is not available yet!";

// The cashier's main window: two pages of large buttons ("Common features" for the shift,
// the sale and the work mode, "Other features" for the queries), their function keys on
// either page, the notices of the back office and the exit guard. Ctrl+Alt+Shift+C clears the
// terminal's local data and ends the program.
class TfrmMain : public QWidget {
    Q_OBJECT

public:
    TfrmMain(StartedPos &started, StartUpPlaces places, PosLog &log, QWidget *parent = nullptr);

signals:
    // The program ends without the exit guard (after the local data was cleared, or not).
    void endProgram();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct MainButton {
        const char *caption;
        const char *name;
        QKeySequence key;
        void (TfrmMain::*handler)();
    };
    // Two buttons a row from the first cell on, each with its key.
    void placeButtons(QWidget *page, QGridLayout &grid, int firstRow, int firstColumn,
                      std::initializer_list<MainButton> buttons);
    QWidget *commonPage();
    QWidget *otherPage();
    void showWorkMode();
    void loadNotices();
    // False (and the hint shown) off-net.
    bool linkedNetOnly();
    // False (and the refusal shown) without the right.
    bool hasRight(int right);

    void takeOver();
    void handOver();
    void changePassword();
    void showOtherFeatures();
    void showCommonFeatures();
    void sales();
    void notAvailable();
    void switchWorkMode();
    void currentStock();
    void openNotice(QListWidgetItem *item);
    void clearLocalData();
    void exitSystem();

    StartedPos &m_started;
    StartUpPlaces m_places;
    PosLog &m_log;
    QStackedWidget *m_pages;
    QLabel *m_information;
    QListWidget *m_notices;
    bool m_exitConfirmed = false;
};

} // namespace tvx::pos
