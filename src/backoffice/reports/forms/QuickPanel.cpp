/*
 * Builds a row of filter controls from field descriptions and reads them back as filter values.
 * Each control carries its description as dynamic properties, so values() needs no list of its
 * own: it walks the children and asks them. A button click, a double click or Enter ends in
 * pick(), which runs the picker of the control's lookup kind and writes the result into the
 * matching edits. For type trees the picked code is kept in m_treeCodes, because the edit shows
 * only the name.
 */
#include "backoffice/reports/forms/QuickPanel.h"

#include "backoffice/frame/forms/types/PickTypeNode.h"
#include "backoffice/masterdata/forms/pick/SelectBaseNOrder.h"
#include "backoffice/reports/rules/PanelLookups.h"
#include "shared/routines/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tvx::reports {

namespace {

// Tags that make a field a date editor. setPeriod() fills the first two and leaves a SingleDay
// editor alone.
constexpr int PeriodFrom = 31;
constexpr int PeriodTo = 32;
constexpr int SingleDay = 33;

// values() recognises a filter control by its Hint property being set, so a control that skips
// this step does not filter. An empty hint still counts, as the property is then valid.
void describe(QWidget *control, const PanelField &field)
{
    control->setProperty(HintProperty, field.hint);
    control->setProperty(CaptionProperty, field.caption);
    control->setProperty(TagProperty, field.tag);
    control->setProperty(LookupProperty, field.helpContext);
}

} // namespace

QuickPanel::QuickPanel(QWidget *parent) : QWidget(parent), m_search(new QPushButton(QStringLiteral("Search"), this))
{
    setObjectName(QStringLiteral("pnlSimpleQuery"));
    m_search->setObjectName(QStringLiteral("suiBtQuery"));
    // In a dialog a push button is auto-default, and Enter in an edit could press it instead of
    // only opening the picker.
    m_search->setAutoDefault(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    // The stretch and the button must stay the last two layout items, since addControl() counts
    // back from the end.
    layout->addStretch(1);
    layout->addWidget(m_search);
}

// The new panel has two items, so the first control goes to index 0. After a label and its editor
// the count is 4 and the next control goes to index 2, which keeps the order of the calls.
void QuickPanel::addControl(QWidget *control)
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    // Before the stretch and the Search button.
    row->insertWidget(row->count() - 2, control);
}

QWidget *QuickPanel::addField(const PanelField &field)
{
    addControl(new QLabel(field.caption, this));
    QWidget *control = nullptr;
    // The tag is tested before the items: a field with a period tag gets a date editor even when
    // it brings a list.
    if (field.tag == PeriodFrom || field.tag == PeriodTo || field.tag == SingleDay) {
        auto *date = new QDateEdit(this);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        date->setCalendarPopup(true);
        control = date;
    } else if (!field.items.isEmpty()) {
        auto *combo = new QComboBox(this);
        // The blank first entry becomes the current one, so the filter starts without a choice.
        combo->addItem(QString());
        combo->addItems(field.items);
        control = combo;
    } else {
        control = new QLineEdit(this);
    }
    control->setObjectName(field.objectName);
    describe(control, field);
    addControl(control);
    if (field.helpContext != 0 && FindPanelLookup(field.helpContext)) {
        auto *button = new QToolButton(this);
        button->setObjectName(field.objectName + QStringLiteral("Button"));
        button->setText(QStringLiteral("......."));
        // The button gets the lookup kind but no hint, so values() passes over it.
        button->setProperty(LookupProperty, field.helpContext);
        addControl(button);
        wire(button, field.helpContext);
        wire(control, field.helpContext);
    }
    return control;
}

// Buttons and edits are the two classes wired here; a combo box or date editor with a lookup kind
// gets its picker through the button beside it. An edit has no double-click signal, hence the
// event filter.
void QuickPanel::wire(QWidget *control, int kind)
{
    if (auto *button = qobject_cast<QToolButton *>(control)) {
        connect(button, &QToolButton::clicked, this, [this, kind] { pick(kind); });
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::returnPressed, this, [this, kind] { pick(kind); });
    }
}

bool QuickPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (const int kind = lookupKind(watched); kind != 0) {
            pick(kind);
            // Consuming the event keeps the edit from also handling the double click, which would
            // select a word.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int QuickPanel::lookupKind(const QObject *control)
{
    // A kind without a registered lookup counts as 0, so callers can use any nonzero result with
    // pick().
    const int kind = control ? control->property(LookupProperty).toInt() : 0;
    return FindPanelLookup(kind) ? kind : 0;
}

QList<PanelValue> QuickPanel::values() const
{
    QList<PanelValue> read;
    // children() lists the controls in the order addField() created them, which is also their
    // layout order. Labels, buttons and the layout itself drop out at the test below.
    for (QObject *child : children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || !control->property(HintProperty).isValid())
            continue;
        PanelValue value{control->property(HintProperty).toString(), control->property(CaptionProperty).toString(),
                         control->property(TagProperty).toInt(), QString()};
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            value.value = edit->text();
            const int kind = control->property(LookupProperty).toInt();
            if (IsTypeTreeLookup(kind)) {
                // The tree's code counts only while the edit still shows the picked name.
                value.tag = TypeCodeTag;
                value.value = edit->text().isEmpty() ? QString() : m_treeCodes.value(kind);
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            value.value = combo->currentText();
        } else if (auto *date = qobject_cast<QDateEdit *>(control)) {
            value.value = date->date().toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            // A described control of another class still gives an entry, with tag 0 and an empty
            // value.
            value.tag = 0;
        }
        read.append(value);
    }
    return read;
}

void QuickPanel::setPeriod(const QDate &from, const QDate &to)
{
    for (QDateEdit *date : findChildren<QDateEdit *>(Qt::FindDirectChildrenOnly)) {
        const int tag = date->property(TagProperty).toInt();
        if (tag == PeriodFrom)
            date->setDate(from);
        else if (tag == PeriodTo)
            date->setDate(to);
    }
}

// The result tells whether the kind has a picker, not whether something was chosen: a failed pick
// also returns true after its message.
bool QuickPanel::pick(int kind)
{
    const PanelLookup *lookup = FindPanelLookup(kind);
    if (!lookup)
        return false;
    QWidget *owner = window();
    if (lookup->source == PanelLookup::Source::TypeTree) {
        const frame::PickedType picked = frame::PickTypeNode(lookup->treeClass, owner);
        // The code is stored together with the text, so an empty pick clears both and no earlier
        // code stays behind.
        m_treeCodes[kind] = picked.autoCode;
        fillEditsOfKind(kind, picked.no.isEmpty() ? QString() : picked.name);
        return true;
    }
    db::DataSet row;
    if (lookup->source == PanelLookup::Source::Department) {
        // An error leaves the edits as they were, while a pick that returns no row empties them.
        if (Status chosen = masterdata::SelectDepartment(row, owner); !chosen) {
            frame::ShowErrorBox(chosen.error());
            return true;
        }
        fillEditsOfKind(kind, row.isEmpty() ? QString() : row.text(lookup->column));
        return true;
    }
    const Result<bool> chosen = masterdata::LookupOrPick(lookup->member, lookup->column, QString(), lookup->where, row, owner);
    if (!chosen) {
        frame::ShowErrorBox(chosen.error());
        return true;
    }
    // Here too, no choice or an empty row clears the edits of the kind.
    fillEditsOfKind(kind, *chosen && !row.isEmpty() ? row.text(lookup->column) : QString());
    return true;
}

void QuickPanel::fillEditsOfKind(int kind, const QString &text)
{
    // The search starts at window() and not at the panel, so edits of the same kind elsewhere in
    // that window are filled too.
    for (QLineEdit *edit : window()->findChildren<QLineEdit *>())
        if (edit->property(LookupProperty).toInt() == kind)
            edit->setText(text);
}

} // namespace tvx::reports
