/*
 * Keeps a header check box, the payment controls and the header's payment fields in step. An
 * operator's click passes the right check first and then reaches apply; a stored state enters
 * through showStored and skips that check. Both paths share apply, which sets the controls in
 * every case but writes the header only while the bill is edited and has a row.
 */
#include "backoffice/bills/forms/pickers/CollateMoney.h"

#include "backoffice/bills/forms/TfrmRootOrder.h"
#include "shared/routines/MessageBoxes.h"
#include "shared/routines/DataSetRoutines.h"
#include "backoffice/frame/routines/rights/Rights.h"
#include "backoffice/frame/routines/session/LoginContext.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalBlocker>

namespace tvx::bills {

namespace {

const QString PatchAmount = QStringLiteral("PatchAmount");
const QString CollateType = QStringLiteral("CollateType");

} // namespace

CollateMoney::CollateMoney(frame::TfrmRootOrder &window, QCheckBox &box) : QObject(&window), m_window(window), m_box(box)
{
    connect(&m_box, &QCheckBox::clicked, this, &CollateMoney::clicked);
}

bool CollateMoney::editing() const { return m_window.intEdit() != frame::TfrmRootOrder::Browsing; }

void CollateMoney::showStored(bool collated)
{
    const QSignalBlocker blocked(m_box);
    m_box.setChecked(collated);
    apply(collated);
}

void CollateMoney::clicked(bool checked)
{
    if (editing()) {
        const Result<bool> may = frame::CheckRight(m_window.bill().connection(), frame::context(),
                                                   frame::context().CurrentUserNo, m_window.ModuleNo(),
                                                   QStringLiteral("bCollate"));
        if (!may || !*may) {
            if (!may)
                frame::ShowErrorBox(may.error());
            else
                frame::ShowHintBox(QStringLiteral("You are not authorized to use this function!"));
            // The click has already flipped the box, so a refusal puts the opposite state back,
            // and apply is not reached.
            const QSignalBlocker blocked(m_box);
            m_box.setChecked(!checked);
            return;
        }
    }
    apply(checked);
}

void CollateMoney::apply(bool checked)
{
    // Controls are found by object name, so a window that lacks one of them simply skips it.
    for (const char *name : {"dbRePayName", "btSelectRePay", "dbPayAmount"})
        if (auto *control = m_window.findChild<QWidget *>(QLatin1String(name)))
            control->setEnabled(checked);
    db::DataSet &header = m_window.bill().header;
    if (!editing() || header.isEmpty())
        return;
    header.first();
    Status st;
    // While saving is disabled the paid amount stays as it is. The total is the grid's footer
    // under the first sum column; an unchecked box, or a kind without sum columns, gives 0.
    if (m_window.tvxAction().bSave->isEnabled()) {
        const QStringList &sums = m_window.bill().kind().sumColumns;
        const double total = checked && !sums.isEmpty() ? m_window.dbgDetail()->footerValue(sums.first()).toDouble() : 0.0;
        st = frame::SetFieldIfPresent(header, PatchAmount, total);
    }
    // A header without CollateType keeps its account fields as well. From here the first failed
    // write stops the later ones, but values already written stay.
    if (st && header.hasField(CollateType)) {
        if (!checked) {
            for (const char *field : {"RePayType", "RePayName"})
                if (st)
                    st = frame::SetFieldIfPresent(header, QLatin1String(field), QVariant());
        }
        if (st)
            st = frame::SetFieldIfPresent(header, CollateType, checked ? 1 : 0);
    }
    // Refreshed even after a failure, so the editors show what the header really holds.
    m_window.showHeader();
    if (!st)
        frame::ShowErrorBox(st.error());
}

} // namespace tvx::bills
