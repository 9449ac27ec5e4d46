/*
 * Dialog that runs the POS daily balance or the check of POS bills directly in its click handlers,
 * so the window waits until the work is done. Both jobs report through showProgress, which
 * repaints the bar in between, and their outcome appears in message boxes. Without a connection
 * the buttons do nothing.
 */
#include "backoffice/trade/forms/daybalance/TfrmQTDaySale_Total.h"

#include "backoffice/frame/forms/base/DialogButtons.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "backoffice/trade/forms/daybalance/TfrmQTSaleCheck.h"
#include "backoffice/trade/rules/daybalance/DayBalance.h"
#include "backoffice/trade/rules/daybalance/PosBillCheck.h"
#include "shared/routines/MessageBoxes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::trade {

namespace {

// Adjacent literals join into one hint, and only a comma ends it: the first three pieces form a
// single label. The texts are read as Latin-1.
const char *const HintLines[] = {
    "1. The POS daily-balance is that the summary of the POS bills  un-balanced  very day before and one or several  "
    "sales Order,Sales Return Order,sales bill,Gathering Bill,are created .the sales circs will be  show in the sales "
    "report forms  after the  daily-balance.",
    "2. Before doing POS daily-balance , please make sure  all POS machines of all native data  have already been "
    "spread to the server.",
    "3. Before doing POS daily-balance , all POS cash registers  stop should be off work.",
    "4. The POS daily-balance can be done every day or several day once .",
    "5.Before doing POS Daily-balance ,we suggest checking pos bill to make sure the data is no errors.",
};

} // namespace

TfrmQTDaySale_Total::TfrmQTDaySale_Total(QWidget *parent) : TfrmRootDialog(parent), m_progress(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("POS sales daily-balance"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Hint :"), this));
    for (const char *line : HintLines) {
        auto *label = new QLabel(QString::fromLatin1(line), this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    // Stays hidden until the first progress report; both handlers hide it again when their job
    // returns.
    m_progress->hide();
    layout->addWidget(m_progress);
    auto *balance = new QPushButton(QStringLiteral("Daily-balance"), this);
    auto *check = new QPushButton(QStringLiteral("Check Pos Bill"), this);
    balance->setObjectName(QStringLiteral("suiButton1"));
    check->setObjectName(QStringLiteral("suiButton2"));
    connect(balance, &QPushButton::clicked, this, &TfrmQTDaySale_Total::suiButton1Click);
    connect(check, &QPushButton::clicked, this, &TfrmQTDaySale_Total::suiButton2Click);
    layout->addLayout(frame::ButtonRow({balance, check}));
    resize(520, 360);
}

// Called from within the running job. The value is set before the bar is shown, so it appears at
// the current percentage.
void TfrmQTDaySale_Total::showProgress(int percent)
{
    m_progress->setValue(percent);
    m_progress->show();
    // the run holds the window: repaint the bar without taking the operator's input
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmQTDaySale_Total::suiButton1Click()
{
    if (!frame::DMFM().hasConnection())
        return;
    // An unattended run gets an empty progress callback and no message on success, but a failure
    // is still shown.
    const bool unattended = frame::context().RunMode == frame::RunModeUnattendedBalance;
    // The whole window is disabled while the balance runs and is enabled again before any message
    // box, on success and failure alike.
    setEnabled(false);
    const auto outcome = RunDayBalance(frame::DMFM().PADOConnetion1(), frame::context(),
                                       unattended ? DayBalanceProgress() : [this](int p) { showProgress(p); });
    setEnabled(true);
    m_progress->hide();
    if (!outcome)
        frame::ShowHintBox(DayBalanceFailedText(outcome.error()));
    else if (!unattended)
        frame::ShowHintBox(outcome->posBills == 0 ? NothingToBalanceText() : DayBalanceDoneText());
}

void TfrmQTDaySale_Total::suiButton2Click()
{
    if (!frame::DMFM().hasConnection())
        return;
    const auto checked =
        CheckPosBills(frame::DMFM().PADOConnetion1(), frame::context().MinusStorage, [this](int p) { showProgress(p); });
    m_progress->hide();
    // The results are taken in order: an error or nothing waiting ends the check at once,
    // otherwise each problem gets its own box, then the minus list opens if needed, and the
    // closing text comes last.
    if (!checked) {
        frame::ShowErrorBox(checked.error());
        return;
    }
    if (checked->nothingWaiting) {
        frame::ShowHintBox(NothingToBalanceText());
        return;
    }
    for (const QString &problem : checked->problems)
        frame::ShowHintBox(problem);
    if (checked->minusStock) {
        // Modal, so the closing message waits until the list is closed.
        TfrmQTSaleCheck minusList(this);
        minusList.exec();
    }
    frame::ShowHintBox(CheckFinishedText());
}

} // namespace tvx::trade
