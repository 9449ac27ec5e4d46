#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace tvx::frame {

// Tells the windows of the program that one of them wrote rows of a table, so that every
// list and tree showing that table requeries at once rather than at the operator's next F5.
// A writer announces after its transaction committed; a watcher that asked for the write
// itself (its own editor) passes that writer as `source` and skips the notice.
class TableChanges : public QObject {
    Q_OBJECT

public:
    static TableChanges &instance();

    static void announce(const QString &table, QObject *source = nullptr);

    // Calls `onChange` for every announcement of `table` (letter case ignored) by a writer
    // other than `ownWriter`, for as long as `receiver` lives.
    static void watch(QObject *receiver, std::function<QString()> table, std::function<void()> onChange,
                      std::function<QObject *()> ownWriter = {});

signals:
    void changed(const QString &table, QObject *source);

private:
    TableChanges() = default;
};

} // namespace tvx::frame
