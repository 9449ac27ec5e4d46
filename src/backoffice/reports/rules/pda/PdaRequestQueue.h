#pragma once

#include <QQueue>
#include <QString>

namespace tvx::reports {

// The request lines waiting for the print timer, in arrival order. Connections are read on
// the UI thread's event loop, so the queue needs no lock.
class PdaRequestQueue {
public:
    void append(const QString &line) { m_lines.enqueue(line); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    int size() const { return int(m_lines.size()); }
    // The oldest line, removed before it is processed, so a request that fails is not retried.
    QString takeFirst() { return m_lines.dequeue(); }

private:
    QQueue<QString> m_lines;
};

} // namespace tvx::reports
