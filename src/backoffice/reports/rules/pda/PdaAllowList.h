#pragma once

#include <QString>
#include <QStringList>

namespace tvx::reports {

// The peer addresses that may send print requests, from a setting such as
// "192.168.1.20, 192.168.1.21"; an empty setting lets any peer in.
class PdaAllowList {
public:
    PdaAllowList() = default;
    explicit PdaAllowList(const QString &setting);

    bool isOpen() const { return m_addresses.isEmpty(); }
    // `peer` as text, IPv4 in dotted form.
    bool allows(const QString &peer) const;

private:
    QStringList m_addresses;
};

} // namespace tvx::reports
