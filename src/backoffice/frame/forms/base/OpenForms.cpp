/*
 * Finds an open window by going through the widgets of the application, comparing the form name of
 * each with the wanted one and passing over sub-windows that are already closing.
 */
#include "backoffice/frame/forms/base/OpenForms.h"

#include "backoffice/frame/forms/base/TfrmRoot.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tvx::frame {

namespace {

// A closed sub-window leaves its area at once but lives, with its window, until the event
// loop deletes it.
bool isClosing(const QWidget *w)
{
    const auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    if (!sub)
        return false;
    const QMdiArea *area = sub->mdiArea();
    return !area || !area->subWindowList().contains(const_cast<QMdiSubWindow *>(sub));
}

QString formNameOf(const QWidget *w)
{
    // The family is tested first, so its windows go by ModuleNo even when they carry an object
    // name.
    if (auto *form = qobject_cast<const TfrmRoot *>(w))
        return form->ModuleNo();
    if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        return w->objectName();
    return {};
}

} // namespace

QWidget *FindOpenForm(const QString &formName)
{
    // Plain controls get an empty name from formNameOf, so an empty search would return one of
    // them.
    if (formName.isEmpty())
        return nullptr;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *w : widgets)
        if (formNameOf(w) == formName && !isClosing(w))
            return w;
    return nullptr;
}

bool IsFormOpen(const QString &formName) { return FindOpenForm(formName) != nullptr; }

} // namespace tvx::frame
