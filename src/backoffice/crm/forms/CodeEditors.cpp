/*
 * Gives each kind of code table its own small dialog class over the shared TfrmCodeEdit. The
 * classes differ only in what they pass to that base: the kind number, the window's caption and
 * the messages for an empty code and an empty name. CreateCodeEditor turns a kind number into the
 * matching dialog, so its cases must agree with the numbers in the constructors.
 */
#include "backoffice/crm/forms/CodeEditors.h"

#include "backoffice/masterdata/forms/parties/TfrmClientLevelEdit.h"

namespace tvx::crm {

namespace {
// Kinds 3, 5, 6 and 7 use the first text, kinds 4 and 9 the second; the others pass their own.
const QString NameHint = QStringLiteral("The name can not be empty!");
const QString NameHintShort = QStringLiteral("The name can not empty!");
}

TfrmClientSoureEdit::TfrmClientSoureEdit(QWidget *parent)
    : TfrmCodeEdit(1, QStringLiteral("Client Resource"), QStringLiteral("The code can not be empty!"),
                   QStringLiteral("The can not be empty!"), parent) {}
TfrmClientStatusEdit::TfrmClientStatusEdit(QWidget *parent)
    : TfrmCodeEdit(2, QStringLiteral("Client State"), QStringLiteral("The state code can not be empty!"),
                   QStringLiteral("The state name can not empty!"), parent) {}
// From here on the message for an empty code is left empty; only kinds 1 and 2 supply one.
TfrmCllientKindEdit::TfrmCllientKindEdit(QWidget *parent)
    : TfrmCodeEdit(3, QStringLiteral("Client Kind edit"), {}, NameHint, parent) {}
TfrmIndustryEdit::TfrmIndustryEdit(QWidget *parent)
    : TfrmCodeEdit(4, QStringLiteral("Yndustry typeedit"), {}, NameHintShort, parent) {}
TfrmCreditLevelEdit::TfrmCreditLevelEdit(QWidget *parent)
    : TfrmCodeEdit(5, QStringLiteral("Credit Rank edit"), {}, NameHint, parent) {}
TfrmContactMeansEdit::TfrmContactMeansEdit(QWidget *parent)
    : TfrmCodeEdit(6, QStringLiteral("Contact method"), {}, NameHint, parent) {}
TfrmContactKindEdit::TfrmContactKindEdit(QWidget *parent)
    : TfrmCodeEdit(7, QStringLiteral("Contac Kind edit"), {}, NameHint, parent) {}
TfrmSaleChanceLevelEdit::TfrmSaleChanceLevelEdit(QWidget *parent)
    : TfrmCodeEdit(8, QStringLiteral("Opportunity Level edit"), {}, QStringLiteral("The name can not be  empty!"), parent) {}
TfrmInterviewType::TfrmInterviewType(QWidget *parent)
    : TfrmCodeEdit(9, QStringLiteral("Visit Type edit"), {}, NameHintShort, parent) {}

std::unique_ptr<frame::TfrmRootSet> CreateCodeEditor(int kind, QWidget *owner)
{
    switch (kind) {
    // This editor comes from the master data, which is why the function returns the wider
    // TfrmRootSet.
    case 0: return std::make_unique<masterdata::TfrmClientLevelEdit>(owner);
    case 1: return std::make_unique<TfrmClientSoureEdit>(owner);
    case 2: return std::make_unique<TfrmClientStatusEdit>(owner);
    case 3: return std::make_unique<TfrmCllientKindEdit>(owner);
    case 4: return std::make_unique<TfrmIndustryEdit>(owner);
    case 5: return std::make_unique<TfrmCreditLevelEdit>(owner);
    case 6: return std::make_unique<TfrmContactMeansEdit>(owner);
    case 7: return std::make_unique<TfrmContactKindEdit>(owner);
    case 8: return std::make_unique<TfrmSaleChanceLevelEdit>(owner);
    // Kind 9 has no case of its own; any number outside 0 to 8, negative ones included, also opens
    // the visit type editor.
    default: return std::make_unique<TfrmInterviewType>(owner);
    }
}

} // namespace tvx::crm
