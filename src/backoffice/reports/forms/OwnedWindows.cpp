/*
 * Opens module windows on behalf of another window and closes them with it. Opening checks the
 * registry, closes an open window of the same module, then creates the new one and shows it in the
 * opener's MDI area or, failing that, on its own. Opened windows are remembered through guarded
 * pointers, so one deleted in the meantime reads as null.
 */
#include "backoffice/reports/forms/OwnedWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "shared/routines/MessageBoxes.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tvx::reports {

namespace {

// The search starts with the opener itself; without an MDI sub-window on the way up the result is
// null.
QMdiArea *areaOf(QWidget *opener)
{
    for (QWidget *w = opener; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub->mdiArea();
    return nullptr;
}

} // namespace

OwnedWindows::OwnedWindows(QWidget *opener) : QObject(opener), m_opener(opener) {}

OwnedWindows::~OwnedWindows() { closeAll(); }

frame::TfrmRoot *OwnedWindows::open(const QString &className)
{
    const frame::ModuleRegistry &registry = frame::ModuleRegistry::instance();
    if (!registry.contains(className)) {
        frame::ShowHintBox(QString::fromLatin1(frame::NotAvailableText));
        return nullptr;
    }
    // A window that refuses to close stays, and nothing new is opened.
    if (QWidget *open = frame::FindOpenForm(frame::TfrmRoot::ModuleNoOfClass(className)); open && !open->close())
        return nullptr;
    frame::TfrmRoot *window = registry.create(className, m_opener);
    if (!window)
        return nullptr;
    m_windows.append(window);
    auto *child = qobject_cast<frame::TfrmRootMDI *>(window);
    if (QMdiArea *area = areaOf(m_opener); child && area) {
        child->showInArea(area);
    } else {
        // On its own the window is a top-level window of the opener's, deleted when closed.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return window;
}

void OwnedWindows::closeAll()
{
    // The list is copied and emptied before the first close, so a change to m_windows during a
    // close cannot disturb the loop.
    const auto windows = m_windows;
    m_windows.clear();
    for (const QPointer<frame::TfrmRoot> &window : windows)
        if (window)
            window->close();
}

} // namespace tvx::reports
