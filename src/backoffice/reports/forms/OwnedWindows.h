#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace tvx::frame {
class TfrmRoot;
}

namespace tvx::reports {

// The windows a query window opened by drilling down. One window per form name stays open:
// opening one closes the open window of that name first, and when that window refuses to
// close (the operator keeps a bill with unsaved changes) nothing is opened. The opened
// windows belong to the opener: closing it closes them.
class OwnedWindows : public QObject {
    Q_OBJECT

public:
    explicit OwnedWindows(QWidget *opener);
    ~OwnedWindows() override;

    // Creates the registered class `className` and shows it beside the opener (in the
    // opener's window area when it has one). Null when an open window of its form name was
    // kept, or the class is not available (the operator is told so).
    frame::TfrmRoot *open(const QString &className);

    void closeAll();

private:
    QWidget *m_opener;
    QList<QPointer<frame::TfrmRoot>> m_windows;
};

} // namespace tvx::reports
