/*
 * Carries table-change notices through one shared object: announce emits its signal, and each
 * watch is a connection that filters the signal.
 */
#include "backoffice/frame/forms/base/TableChanges.h"

namespace tvx::frame {

TableChanges &TableChanges::instance()
{
    static TableChanges hub;
    return hub;
}

void TableChanges::announce(const QString &table, QObject *source)
{
    if (!table.isEmpty())
        emit instance().changed(table, source);
}

void TableChanges::watch(QObject *receiver, std::function<QString()> table, std::function<void()> onChange,
                         std::function<QObject *()> ownWriter)
{
    // The receiver is the connection's context, so the connection ends with it. Table and writer
    // are asked for at each announcement, so a watcher may change either later.
    connect(&instance(), &TableChanges::changed, receiver,
            [table = std::move(table), onChange = std::move(onChange),
             ownWriter = std::move(ownWriter)](const QString &changed, QObject *source) {
                if (source && ownWriter && source == ownWriter())
                    return;
                const QString watched = table();
                if (!watched.isEmpty() && watched.compare(changed, Qt::CaseInsensitive) == 0)
                    onChange();
            });
}

} // namespace tvx::frame
