#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tvx::reports {

// Collects the one request line of a handheld connection. The line ends at CR LF or when the
// peer closes; it is read as GBK. A line longer than MaxLineBytes, or bytes that are not
// GBK, are refused, so a peer that never ends its line cannot fill memory.
class PdaLineReader {
public:
    static constexpr int MaxLineBytes = 256;
    enum class State { Reading, Complete, Refused };

    // Bytes after the end of the line, or after a refusal, are ignored.
    State feed(QByteArrayView bytes);
    // The peer closed: what arrived so far is the line.
    State finish();

    State state() const { return m_state; }
    const QString &line() const { return m_line; }
    const QString &refusal() const { return m_refusal; }

private:
    State complete(QByteArray bytes);
    State refuse(QString reason);

    State m_state = State::Reading;
    QByteArray m_bytes;
    QString m_line;
    QString m_refusal;
};

} // namespace tvx::reports
