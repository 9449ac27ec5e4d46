#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace tvx::db {

class DataSet;

// Change handlers per field over one data set's onFieldChange hook. A routine that writes
// fields whose handlers would recompute what it is writing detaches them for a scope; the
// guard reattaches them when it ends, also when the routine leaves early, so the standard
// handlers are always back afterwards. Detaching nests: a field stays detached until every
// guard that named it has ended. Field names compare without regard to letter case.
class FieldHandlers {
public:
    using Handler = std::function<void(DataSet &, const QString &field)>;

    // Takes over the data set's onFieldChange hook until destroyed.
    explicit FieldHandlers(DataSet &dataSet);
    ~FieldHandlers();
    FieldHandlers(const FieldHandlers &) = delete;
    FieldHandlers &operator=(const FieldHandlers &) = delete;

    // Binds the field's handler, replacing one bound before; an empty handler unbinds.
    void attach(const QString &field, Handler handler);
    // True when the field has a handler and no guard holds it detached.
    bool isAttached(const QString &field) const;

    class [[nodiscard]] Detached {
    public:
        Detached(FieldHandlers &owner, QStringList fields);
        ~Detached();
        Detached(const Detached &) = delete;
        Detached &operator=(const Detached &) = delete;

    private:
        FieldHandlers &m_owner;
        QStringList m_fields;
    };
    Detached detach(const QStringList &fields) { return Detached(*this, fields); }

private:
    void dispatch(DataSet &dataSet, const QString &field);

    DataSet &m_dataSet;
    QHash<QString, Handler> m_handlers;   // by lower-case name
    QHash<QString, int> m_detached;       // guards holding each field
};

} // namespace tvx::db
