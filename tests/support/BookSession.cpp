/*
 * Makes and clears away the account book that window tests work on. open() comes first, then
 * startTest() and endTest() around each test; rows stay in the book from one test to the next
 * unless a script deletes them. The data module gets a connection of its own, while db() serves
 * the scripts and value().
 */
#include "support/BookSession.h"

#include "accountdb/Procedures.h"
#include "accountdb/Schema.h"
#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tvx::test {

void logInAs(const QString &no, const QString &code, const QString &name)
{
    frame::LoginContext &login = frame::context();
    login.CurrentUserNo = no;
    login.CurrentUserCode = code;
    login.CurrentUserName = name;
    login.ClientRightWhere.clear();
    login.OrgDptNo = BookOrgDptNo;
}

Status BookSession::open(const QString &prefix, const QString &script)
{
    close();
    accountdb::registerProcedures();
    m_catalog.emplace(prefix);
    if (Status s = accountdb::createBookSchema(db()); !s)
        return s;
    if (!script.isEmpty())
        if (Status s = db().executeScript(script); !s)
            return s;
    frame::DMFM().setConnection(m_catalog->newConnection());
    return {};
}

Status BookSession::startTest(const QString &rows)
{
    // a recorder restores the presenter it replaced, so the old one goes first
    m_messages.reset();
    m_messages = std::make_unique<MessageRecorder>();
    logInAs(QStringLiteral("001"), QStringLiteral("system"), QStringLiteral("Administrator"));
    return rows.isEmpty() ? Status() : db().executeScript(rows);
}

void BookSession::endTest()
{
    // Guarded pointers, because deleting one window may destroy another in the list; its entry is
    // then null, and deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows << w;
    qDeleteAll(windows);
    // Goes after the windows, so that a message raised while they are destroyed is still recorded.
    m_messages.reset();
}

QVariant BookSession::value(const QString &sql)
{
    auto v = db().scalar(sql);
    return v ? *v : QVariant(QStringLiteral("<%1>").arg(v.error()));
}

void BookSession::close()
{
    if (!m_catalog)
        return;
    // The data module gives up its connection before the catalog behind it goes.
    frame::DMFM().takeConnection();
    m_catalog.reset();
}

} // namespace tvx::test
