/*
 * Runs a registered window modally and collects the pick it left in the login context.
 */
#include "backoffice/frame/forms/types/PickTypeNode.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/base/OpenModuleWindow.h"
#include "backoffice/frame/forms/types/TfrmTypeBase.h"
#include "shared/routines/MessageBoxes.h"

#include <memory>

namespace tvx::frame {

PickedType PickTypeNode(const QString &className, QWidget *owner)
{
    // The pointer deletes the window on return, even though it has an owner; a deleted child
    // leaves its parent's list, so it is not freed twice.
    const std::unique_ptr<TfrmRoot> window(ModuleRegistry::instance().create(className, owner));
    if (!window) {
        ShowHintBox(QString::fromLatin1(NotAvailableText));
        return {};
    }
    window->exec();
    PickedType picked = context().takePickedType();
    // The AutoCode comes from the tree itself, so it is read while the window still exists.
    if (const auto *tree = qobject_cast<const TfrmTypeBase *>(window.get()); tree && !picked.no.isEmpty())
        picked.autoCode = tree->ReturnAutoCode();
    return picked;
}

} // namespace tvx::frame
