/*
 * Turns a class name into a window on screen. The registry is asked first, then the mode decides
 * between reusing an open window, running a modal one and creating another. Windows that are not
 * modal end in showNormalInFront, which picks the MDI area or a window of its own.
 */
#include "backoffice/frame/forms/base/OpenModuleWindow.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/OpenForms.h"
#include "backoffice/frame/forms/base/TfrmRootMDI.h"
#include "shared/routines/MessageBoxes.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace tvx::frame {

namespace {

void showNormalInFront(TfrmRoot *form, QMdiArea *area)
{
    auto *child = qobject_cast<TfrmRootMDI *>(form);
    // Without a given area, a window that already sits in a sub-window stays in the area it has.
    if (child && (area || child->subWindow())) {
        child->showInArea(area ? area : child->subWindow()->mdiArea());
        return;
    }
    form->showNormal();
    form->raise();
    form->activateWindow();
}

} // namespace

TfrmRoot *OpenModuleWindow(const QString &className, OpenMode mode, QMdiArea *area, QWidget *owner)
{
    const ModuleRegistry &registry = ModuleRegistry::instance();
    if (!registry.contains(className)) {
        ShowHintBox(QString::fromLatin1(NotAvailableText));
        return nullptr;
    }

    if (mode == OpenMode::Single) {
        if (auto *open = qobject_cast<TfrmRoot *>(FindOpenForm(TfrmRoot::ModuleNoOfClass(className)))) {
            showNormalInFront(open, area);
            return open;
        }
    }

    TfrmRoot *form = registry.create(className, owner);
    if (mode == OpenMode::Modal) {
        // The window is deleted here although it has an owner, so there is no pointer left to
        // return.
        const std::unique_ptr<TfrmRoot> dialog(form);
        dialog->exec();
        return nullptr;
    }
    // A window on its own that every call creates anew is not kept once closed.
    if (mode == OpenMode::NewEachTime && !(area && qobject_cast<TfrmRootMDI *>(form)))
        form->setAttribute(Qt::WA_DeleteOnClose);
    showNormalInFront(form, area);
    return form;
}

} // namespace tvx::frame
