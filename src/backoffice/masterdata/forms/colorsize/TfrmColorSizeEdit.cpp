/*
 * Builds one editing window for either a colour or a size, the kind choosing both the captions and
 * the table's field names. The constructor binds the code, name and memo boxes to the base
 * window's record, and CheckRecord tests that record for missing entries.
 */
#include "backoffice/masterdata/forms/colorsize/TfrmColorSizeEdit.h"

#include "backoffice/frame/forms/data/RecordBinding.h"
#include "shared/routines/MessageBoxes.h"

#include <QWidget>

namespace tvx::masterdata {

namespace {

struct EditorTexts {
    const char *title;
    const char *codeCaption;
    const char *nameCaption;
    const char *codeEmpty;
    const char *nameEmpty;
    const char *saveFailed;
};

// The two sets are static, so the returned reference stays valid after the call.
const EditorTexts &texts(ColorSizeKind kind)
{
    static const EditorTexts color{"Color Edit", "Color Code", "Color Name",
                                   "The code of the color can not be empty! ",
                                   "The name of the color can not be empty! ",
                                   "saving data has failed. The same code exists!"};
    static const EditorTexts size{"Size Edit", "Size Code", "Size Name", "The code of the size can not be empty!",
                                  "The name of the size can not be empty!",
                                  "saving data has failed. The same name exists!"};
    return kind == ColorSizeKind::Color ? color : size;
}

} // namespace

TfrmColorSizeEdit::TfrmColorSizeEdit(ColorSizeKind kind, QWidget *parent)
    : TfrmRootSet(parent), m_kind(kind), m_fields(pnlBody(), dsBaseInfo())
{
    const EditorTexts &t = texts(kind);
    const ColorSizeTables &tables = colorSizeTables(kind);
    setWindowTitle(QString::fromUtf8(t.title));
    setCodeFieldName(tables.codeField);
    setNewCodeLength(3);
    setSaveFailedText(QString::fromUtf8(t.saveFailed));
    m_fields.text(QString::fromUtf8(t.codeCaption), tables.codeField);
    m_fields.text(QString::fromUtf8(t.nameCaption), tables.nameField);
    m_fields.memo(QStringLiteral("Memo"), QStringLiteral("Memo"));
}

// Tests the code first and then the name, and stops at the first one missing, so only one hint
// appears at a time. Text made up of blanks counts as missing because it is trimmed before the
// test.
bool TfrmColorSizeEdit::CheckRecord()
{
    const EditorTexts &t = texts(m_kind);
    const ColorSizeTables &tables = colorSizeTables(m_kind);
    for (const auto &[field, message] : {std::pair{tables.codeField, t.codeEmpty}, {tables.nameField, t.nameEmpty}}) {
        if (dtsBaseInfo().text(field).trimmed().isEmpty()) {
            frame::ShowHintBox(QString::fromUtf8(message));
            // The cursor goes to the box at fault, provided the field has an editor.
            if (QWidget *box = dsBaseInfo().editorOf(field))
                box->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace tvx::masterdata
