/*
 * Connects header editors and their buttons to the lookup of master-data references. The window
 * reports clicks and keys by tag, and requested turns them into a run; leaving a changed editor
 * gets there through left. A run ends in pick, directly or, for clients, by way of the window. The
 * flag m_picking keeps focus changes during a pick from starting another one.
 */
#include "backoffice/bills/forms/pickers/HeaderPickers.h"

#include "backoffice/bills/forms/TfrmRootOrderBill.h"
#include "backoffice/bills/forms/pickers/ReferencePick.h"
#include "shared/routines/MessageBoxes.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>

namespace tvx::bills {

HeaderPickers::HeaderPickers(frame::TfrmRootOrderBill &window) : QObject(&window), m_window(window)
{
    connect(&m_window, &frame::TfrmRootOrderBill::headerPickerRequested, this, &HeaderPickers::requested);
}

QLineEdit *HeaderPickers::add(const QString &caption, HeaderReference reference)
{
    const ReferencePicker &picker = HeaderReferencePicker(reference);
    // The window's Tag of a picker control is the number of the reference.
    const auto tag = frame::TfrmRootOrderBill::HeaderPicker(int(reference));
    auto *button = new QToolButton(&m_window);
    button->setText(QStringLiteral("......."));
    // A name field "XName" gives the button the object name "btSelectX".
    button->setObjectName(QStringLiteral("btSelect") + QString(picker.nameField).remove(QStringLiteral("Name")));
    // Without focus of its own, a click on the button does not take the focus from the editor, so
    // it does not also count as leaving it.
    button->setFocusPolicy(Qt::NoFocus);
    frame::TfrmRootOrderBill::setPickerTag(button, tag);
    QLineEdit *edit = m_window.addHeaderEditor(caption, picker.nameField, false, button);
    // Editor and button carry the same tag; requested tells them apart by the source widget.
    frame::TfrmRootOrderBill::setPickerTag(edit, tag);
    m_edits[reference] = edit;
    connect(edit, &QLineEdit::editingFinished, this, [this, reference] { left(reference); });
    return edit;
}

void HeaderPickers::requested(int tag, QWidget *source, const QString &typed)
{
    const auto reference = HeaderReference(tag);
    const auto found = m_edits.find(reference);
    // The tag may belong to a reference that was not added here. Stopping also protects the at()
    // calls further on, which need an entry.
    if (found == m_edits.end())
        return;
    // A source other than the editor is the button and runs at once; from the editor only the
    // carriage return counts.
    if (source != found->second)
        run(reference);
    else if (typed == QLatin1String("\r"))
        entered(reference);
}

// Clients go through the window, whose sales bills put their own conditions in.
void HeaderPickers::run(HeaderReference reference)
{
    if (reference == HeaderReference::Client)
        m_window.PickClient();
    else
        pick(reference);
}

bool HeaderPickers::numberIsNull(HeaderReference reference) const
{
    const db::DataSet &header = m_window.bill().header;
    return header.isEmpty() || header.value(0, HeaderReferencePicker(reference).numberField).isNull();
}

void HeaderPickers::entered(HeaderReference reference)
{
    // Enter on an unchanged editor whose reference is already chosen does nothing.
    if (!m_picking && (numberIsNull(reference) || m_edits.at(reference)->isModified()))
        run(reference);
}

void HeaderPickers::left(HeaderReference reference)
{
    const QLineEdit *edit = m_edits.at(reference);
    if (m_picking || !edit->isModified())
        return;
    // Emptying the text of a chosen reference still runs, with empty text, so the reference can be
    // cleared. Blank text where nothing was chosen has nothing to look up.
    if (!numberIsNull(reference) || !edit->text().trimmed().isEmpty())
        run(reference);
}

void HeaderPickers::pick(HeaderReference reference)
{
    const auto found = m_edits.find(reference);
    db::DataSet &header = m_window.bill().header;
    if (found == m_edits.end() || found->second->isReadOnly() || m_picking || header.isEmpty())
        return;
    // The rollback resets the flag on every way out of the method.
    const QScopedValueRollback picking(m_picking, true);
    const ReferencePicker &picker = HeaderReferencePicker(reference);
    const QString text = found->second->text().trimmed();
    header.first();
    const Result<PickOutcome> outcome = PickReference(picker, text, header, &m_window);
    // Shown whatever the outcome, so that the editor gives up the typed text for the name now in
    // the header, before a message box opens.
    m_window.showHeader();
    if (!outcome)
        frame::ShowErrorBox(outcome.error());
    else if (*outcome == PickOutcome::NotFound)
        frame::ShowHintBox(NotFoundText(picker, text));
}

} // namespace tvx::bills
