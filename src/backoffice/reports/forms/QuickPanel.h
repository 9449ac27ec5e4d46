#pragma once

#include "backoffice/reports/rules/QueryMember.h"
#include "backoffice/reports/rules/QuickFilterRows.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QWidget>

class QPushButton;

namespace tvx::reports {

// Properties by which a control of the quick panel describes its filter.
inline constexpr const char *HintProperty = "Hint";
inline constexpr const char *CaptionProperty = "HelpKeyword";
inline constexpr const char *TagProperty = "Tag";
inline constexpr const char *LookupProperty = "HelpContext";

// The quick-filter panel of a query window (pnlSimpleQuery). Only its direct controls
// filter, each as its properties say; edits with a lookup kind, and their "......." buttons,
// open that kind's picker (button, double click, Enter), and a pick fills every edit of the
// kind in the window.
class QuickPanel : public QWidget {
    Q_OBJECT

public:
    explicit QuickPanel(QWidget *parent = nullptr);

    // Places the control of a row's field (a date editor for the period codes, else an edit
    // with its "......." button when it has a lookup kind) before the Search button.
    QWidget *addField(const PanelField &field);
    QPushButton *searchButton() const { return m_search; }

    // What the direct controls hold now, in panel order.
    QList<PanelValue> values() const;
    // Date editors of code 31 take `from`, those of code 32 `to`.
    void setPeriod(const QDate &from, const QDate &to);

    // Runs the picker of `kind`; false when the kind has none.
    bool pick(int kind);
    // The lookup kind of a control (0: none).
    static int lookupKind(const QObject *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillEditsOfKind(int kind, const QString &text);
    void addControl(QWidget *control);
    void wire(QWidget *control, int kind);

    QPushButton *m_search;
    QMap<int, QString> m_treeCodes; // the AutoCode last picked in a type tree, by kind
};

} // namespace tvx::reports
