#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tvx::db {

class DataSet;

// Change handlers per field over one data set's onFieldChange hook. A routine that writes
// fields whose handlers would recompute what it is writing detaches them for a scope; the
// guard reattaches them when it ends, also when the routine leaves early, so the standard
// handlers are always back afterwards. Detaching nests: a field stays detached until every
// guard that named it has ended. Field names compare without regard to letter case.
//
// Each field name gets a slot number once; code that detaches the same fields on every change
// resolves them with slotsOf() once and detaches by slot, which costs no string work.
class FieldHandlers {
public:
    using Handler = std::function<void(DataSet &, const QString &field)>;
    using Slots = QList<int>;

    // Takes over the data set's onFieldChange hook until destroyed.
    explicit FieldHandlers(DataSet &dataSet);
    ~FieldHandlers();
    FieldHandlers(const FieldHandlers &) = delete;
    FieldHandlers &operator=(const FieldHandlers &) = delete;

    // Binds the field's handler, replacing one bound before; an empty handler unbinds.
    void attach(const QString &field, Handler handler);
    // True when the field has a handler and no guard holds it detached.
    bool isAttached(const QString &field) const;

    Slots slotsOf(const QStringList &fields);

    class [[nodiscard]] Detached {
    public:
        Detached(FieldHandlers &owner, Slots ids);
        ~Detached();
        Detached(const Detached &) = delete;
        Detached &operator=(const Detached &) = delete;

    private:
        FieldHandlers &m_owner;
        Slots m_slots;
    };
    Detached detach(const QStringList &fields) { return Detached(*this, slotsOf(fields)); }
    Detached detach(const Slots &ids) { return Detached(*this, ids); }

private:
    struct Slot {
        std::shared_ptr<const Handler> handler;
        int detached = 0;  // guards holding the field
    };
    int slotOf(const QString &field);
    int findSlot(const QString &field) const;  // -1 when the field never had one
    void dispatch(DataSet &dataSet, const QString &field);

    DataSet &m_dataSet;
    std::vector<Slot> m_slots;
    QHash<QString, int> m_byName;   // lower-case name -> slot
    // Names seen before, found by the identity of their text: the data set passes the same
    // name string on every change of a field, so dispatching needs no hashing or case folding.
    // Holding the string keeps its text alive, so an identity never stands for another name.
    mutable std::vector<std::pair<QString, int>> m_seen;
};

} // namespace tvx::db
