/*
 * Takes the terminal from the choice of work mode to a logged-in cashier. RunStartUp makes one
 * Road, whose run() fills m_started step by step and hands it out only at the end. The order
 * matters: the local store opens before the server is tried, the shop is bound before its settings
 * are read, and the login works on the shop those settings name. Once the server step is over, the
 * branches ask stores.linked() and not the mode first chosen.
 */
#include "pos/rules/startup/PosStartUp.h"

#include "pos/rules/LocalStore.h"
#include "pos/rules/PosLog.h"
#include "pos/rules/PosSettings.h"
#include "pos/rules/StoreRoutines.h"
#include "pos/rules/shop/ShopBinding.h"
#include "pos/rules/startup/ShopInfo.h"
#include "shared/routines/IniFile.h"

#include <QDate>

namespace tvx::pos {

namespace {

class Road {
public:
    Road(const StartUpPlaces &places, StartUpDialogs &dialogs, frame::MessagePresenter &messages, PosLog &log)
        : m_places(places), m_dialogs(dialogs), m_messages(messages), m_log(log)
    {
    }

    std::optional<StartedPos> run();

private:
    // Shows and logs why start-up ends.
    std::nullopt_t stop(const QString &text, const QString &title = QStringLiteral("Error"),
                        frame::MessageIcon icon = frame::MessageIcon::Error)
    {
        ignoreResult(m_log.write(PosLog::Kind::Error, text), "the message box tells it as well");
        m_messages.show({title, text, icon, frame::MessageButtons::Ok, frame::MessageAnswer::Ok});
        return std::nullopt;
    }
    void tell(const frame::Message &message) { m_messages.show(message); }
    // False when start-up ends; true also when the cashier took off-net work.
    bool connectToServer();
    bool demoMode() const;

    const StartUpPlaces &m_places;
    StartUpDialogs &m_dialogs;
    frame::MessagePresenter &m_messages;
    PosLog &m_log;
    // Declared before m_pageCheck and so destroyed after it: on an early return the check ends
    // first, and only then do the stores go.
    StartedPos m_started;
    // Every way out of the road waits for it: the thread must not outlive the file's owner.
    std::future<Status> m_pageCheck;
};

// A login that is incomplete sends the cashier to the server page first; cancelling that page ends
// start-up without a further message.
bool Road::connectToServer()
{
    auto login = ReadConnectSettings(m_places.iniFile);
    if (!login) {
        stop(login.error());
        return false;
    }
    if (!login->complete()) {
        if (!m_dialogs.askServerSettings(m_places.iniFile))
            return false;
        // The page writes its result to the settings file, so the login is read again from there.
        login = ReadConnectSettings(m_places.iniFile);
        if (!login) {
            stop(login.error());
            return false;
        }
    }
    const CentralServer server{*login, m_places.hosted, m_places.dataRoot, m_places.registryCatalog};
    m_dialogs.showConnecting(true);
    const Status connected = m_started.stores->connectServer(server);
    m_dialogs.showConnecting(false);
    if (connected)
        return true;
    stop(connected.error());
    // The failure has been shown by stop(), but its nullopt is dropped here: a yes to the off-net
    // question lets run() go on with the local store alone.
    return frame::AskYesNo(m_messages, QString(), QString::fromLatin1(OffNetQuestionText));
}

bool Road::demoMode() const
{
    return m_started.stores->linked() && m_started.stores->demoBook() &&
           frame::ReadIniValue(m_places.iniFile, QStringLiteral("SysSet"), QStringLiteral("DemoMode")).trimmed() ==
               QStringLiteral("1");
}

std::optional<StartedPos> Road::run()
{
    const WorkModeChoice choice = m_dialogs.chooseWorkMode();
    if (choice == WorkModeChoice::None)
        return std::nullopt;
    auto local = OpenLocalStoreCheckingMeanwhile(m_places.localFile);
    if (!local)
        return stop(local.error());
    m_started.stores = std::make_unique<PosConnections>(std::move(local->connection));
    m_pageCheck = std::move(local->pageCheck);
    PosConnections &stores = *m_started.stores;
    if (choice == WorkModeChoice::LinkedNet && !connectToServer())
        return std::nullopt;
    m_started.state.demo = demoMode();

    // Read here only for the binding check, so the notices in it are not shown; InitShopInfo reads
    // the file again and returns them.
    const auto settings = ReadShiftSettings(m_places.iniFile);
    if (!settings)
        return stop(settings.error());
    const auto bound = IsShopBound(stores, settings->values);
    if (!bound)
        return stop(bound.error());
    if (!*bound) {
        if (!stores.linked())
            return stop(QString::fromLatin1(UnboundOffNetText), QStringLiteral("Hint"));
        // Binding writes the shop into the settings file. The copy in settings is stale from here
        // on, which is why InitShopInfo must come later and read the file itself.
        if (!m_dialogs.chooseShop(*stores.central(), m_places.iniFile))
            return std::nullopt;
    }

    if (stores.linked()) {
        const auto serverTime = GetPosServerTime(stores);
        if (!serverTime)
            return stop(serverTime.error());
        // Only the calendar day counts: 08:00 against 17:00 on one day passes, 23:59 against 00:01
        // of the next day does not. A difference is told, and start-up goes on.
        if (serverTime->date().toString(Qt::ISODate) != QDate::currentDate().toString(Qt::ISODate))
            tell({QString(), QString::fromLatin1(DateDiffersText)});
    }

    QStringList notices;
    if (Status st = InitShopInfo(stores, m_places.iniFile, m_started.state, notices); !st)
        return stop(st.error());
    for (const QString &notice : notices)
        tell(frame::HintBoxMessage(notice));

    if (m_started.state.demo) {
        tell(frame::HintBoxMessage(QString::fromLatin1(DemoDataText)));
        m_started.state.cashier = DemoCashier();
    } else {
        const auto cashier = m_dialogs.logIn(stores, m_started.state);
        if (!cashier)
            return std::nullopt;
        m_started.state.cashier = *cashier;
    }
    // Comes after InitShopInfo, since it overrides options which that call loads from the file.
    if (Status st = InitShopSysSet(stores, m_places.iniFile, m_started.state); !st)
        return stop(st.error());
    // Waits for the check started when the local file was opened. It ran alongside the steps
    // above, so its failure can still end start-up after a good login.
    if (Status st = m_pageCheck.get(); !st)
        return stop(st.error());
    // The explicit move is needed because m_started is a member and its unique_ptr cannot be
    // copied.
    return std::move(m_started);
}

} // namespace

PosCashier DemoCashier()
{
    return {QStringLiteral("1111000001"), QStringLiteral("001"), QStringLiteral("Demo cashier")};
}

std::optional<StartedPos> RunStartUp(const StartUpPlaces &places, StartUpDialogs &dialogs,
                                     frame::MessagePresenter &messages, PosLog &log)
{
    return Road(places, dialogs, messages, log).run();
}

} // namespace tvx::pos
