#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace tvx::db {

// Values of the named ":Name" placeholders of a statement. Names compare without regard
// to letter case, as the placeholders of the stored SQL texts were written by hand.
class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> values)
    {
        for (const auto &[k, v] : values)
            set(k, v);
    }
    Params &set(const QString &name, const QVariant &value)
    {
        for (auto &e : m_values)
            if (e.first.compare(name, Qt::CaseInsensitive) == 0) { e.second = value; return *this; }
        m_values.emplace_back(name, value);
        return *this;
    }
    bool contains(const QString &name) const { return find(name) != nullptr; }
    QVariant value(const QString &name) const { auto *v = find(name); return v ? *v : QVariant(); }
    const std::vector<std::pair<QString, QVariant>> &entries() const { return m_values; }
    bool isEmpty() const { return m_values.empty(); }

private:
    const QVariant *find(const QString &name) const
    {
        for (const auto &e : m_values)
            if (e.first.compare(name, Qt::CaseInsensitive) == 0)
                return &e.second;
        return nullptr;
    }
    std::vector<std::pair<QString, QVariant>> m_values;
};

} // namespace tvx::db
