#pragma once

#include "backoffice/frame/forms/main/StartupOptions.h"
#include "backoffice/frame/forms/main/menu/MainMenuCommands.h"
#include "platform/db/CatalogLock.h"
#include "platform/db/Server.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>

class QLabel;
class QProgressBar;
class QMdiArea;
class QTabBar;
class QToolButton;

namespace tvx::frame {

class BackupScheduler;
class MainMenuBar;
class MainWindowTimers;
class TfrmRoot;

// The main window of the back office: the background picture, the main menu, the status bar
// (server, account book, operator, edition and version), the module windows in a tabbed area
// (or as separate windows after "Split Form"), the exit question, and the changes of
// operator and of account book.
class TfrmMain : public QMainWindow, public MainMenuCommands {
    Q_OBJECT

public:
    // The caption the window has while no module window is active.
    static const QString MainFormCaption;

    // `registryCatalog` is the catalog of the server that holds the registry of account books.
    explicit TfrmMain(const QString &registryCatalog = db::registryCatalog, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Connects to the server, makes sure it has the registry and the default account book,
    // lets the operator choose a book and log in, and checks the book's version. True when
    // a book is open, an operator is logged in and no restart is needed.
    bool IniMain(const StartupOptions &options = {});

    // Run once, when the window is first shown: the menu rules of the book, the status bar
    // and the view of the module windows.
    void IniForm();
    // Shows the menu items the open account book uses.
    void VersionPrc();

    MainMenuBar *mainMenu() const { return m_menu; }
    // The timer of the open book's scheduled backup; it runs from the first showing on.
    const BackupScheduler *backupScheduler() const { return m_backups; }
    // The office-message poll and the automatic POS daily balance; they run from the first
    // showing on and start again for each account book.
    MainWindowTimers *timers() const { return m_timers; }
    // The status bar's sections: 0 server, 1 account book, 2 operator, 3 edition and version.
    QLabel *statusPanel(int index) const { return m_panels.at(index); }
    bool isTabbedView() const;

    QWidget *moduleOwner() override { return this; }
    QMdiArea *moduleArea() override { return m_area; }
    void changeOperator() override;
    void changeAccountBook() override;
    void exitSystem() override;
    void combineForms() override;
    // The tab button "Split Form": the module windows become separate windows in the area.
    void splitForms() override;

signals:
    // Another account book is open and its operator logged in; what runs per book (the
    // timers of the main window) starts again for it.
    void accountBookChanged();
    // The operator confirmed the exit question: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openWorkbenchWindows();
    void fitBackground();
    void setTabbedView(bool on);
    void setUpTabBar();
    void placeSplitButton();
    void showActiveCloseButtonOnly();
    void updateCaption();
    void fillStatusBar(const QString &separator);
    // The module windows that are shown, in the area or on their own.
    QList<QPointer<TfrmRoot>> openModuleWindows() const;
    bool closeModuleWindows();
    // The program cannot work on: the connection-loss message, then the end.
    void endForLostConnection();
    // Holds the open book for as long as the program works on it (see db::Server::holdBook).
    bool holdOpenBook();

    QMdiArea *m_area;
    MainMenuBar *m_menu;
    BackupScheduler *m_backups;
    MainWindowTimers *m_timers;
    std::array<QLabel *, 4> m_panels{};
    QProgressBar *m_backupProgress = nullptr;
    QTabBar *m_tabBar = nullptr;
    QToolButton *m_splitButton = nullptr;
    QString m_registryCatalog;
    db::CatalogLock m_bookLock;
    bool m_shown = false;
};

} // namespace tvx::frame
