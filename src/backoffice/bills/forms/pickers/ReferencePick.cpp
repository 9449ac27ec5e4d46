/*
 * Resolves one reference for the target's current row, from typed text or from a dialog. The
 * chosen row lands in a local data set first, so the target changes only once the choice is known.
 * With nothing chosen, the typed text and then the picker's own rule decide between restoring the
 * name and clearing the reference.
 */
#include "backoffice/bills/forms/pickers/ReferencePick.h"

#include "backoffice/frame/routines/session/DataModule.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"

namespace tvx::bills {

Result<PickOutcome> PickReference(const ReferencePicker &picker, const QString &text, db::DataSet &target,
                                  QWidget *owner)
{
    using Outcome = Result<PickOutcome>;
    // For a reference that doesn't look up text, typed text counts as none, so NotFound cannot
    // result.
    const QString looked = picker.looksUpText ? text : QString();
    db::DataSet picked;
    bool chosen = false;
    if (picker.byTree) {
        if (Status st = masterdata::SelectDepartment(picked, owner); !st)
            return Outcome::failure(st.error());
        // The tree dialog reports only errors; no current row means that nothing was chosen.
        chosen = picked.currentRow() >= 0;
    } else {
        const Result<bool> found = masterdata::LookupOrPick(picker.kind, picker.lookupField, looked, {}, picked, owner);
        if (!found)
            return Outcome::failure(found.error());
        chosen = *found && picked.currentRow() >= 0;
    }
    if (chosen) {
        if (Status st = FillReference(picker, picked, target); !st)
            return Outcome::failure(st.error());
        return PickOutcome::Filled;
    }
    // Tested before the clearing rule: an unmatched code such as "X9" restores the name even where
    // an empty choice would clear the reference.
    if (!looked.isEmpty()) {
        if (Status st = RestoreReferenceName(picker, frame::DMFM().PADOConnetion1(), target); !st)
            return Outcome::failure(st.error());
        return PickOutcome::NotFound;
    }
    if (!picker.clearsWhenNothingChosen()) {
        // The name field may hold what the operator typed over it.
        if (Status st = RestoreReferenceName(picker, frame::DMFM().PADOConnetion1(), target); !st)
            return Outcome::failure(st.error());
        return PickOutcome::KeptAsItWas;
    }
    if (Status st = ClearReference(picker, target); !st)
        return Outcome::failure(st.error());
    return PickOutcome::Cleared;
}

QString NotFoundText(const ReferencePicker &picker, const QString &text)
{
    // Both arguments go into one arg call, so a "%1" inside the typed text is not replaced again.
    return QStringLiteral("There is no %1 \"%2\"; nothing was changed.").arg(picker.noun, text);
}

} // namespace tvx::bills
