#pragma once

#include "platform/db/Result.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

namespace tvx::updater {

// SHA-256 of bytes that arrive in pieces (a download being written).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    void add(const char *data, std::size_t size);
    QByteArray finish();   // raw, 32 bytes

private:
    struct State;
    std::unique_ptr<State> m_state;
};

Result<QByteArray> Sha256OfFile(const QString &file);
// The permission bits of a file, as chmod takes them.
int FileMode(const QString &file);

} // namespace tvx::updater
