/*
 * Turns the chunks of one connection into a single decoded line or a refusal. Bytes gather in
 * m_bytes until feed finds the line end or finish is called; both then go through complete, which
 * decodes them. Complete and Refused are final: later calls return the state unchanged.
 */
#include "backoffice/reports/rules/pda/PdaLineReader.h"

#include "shared/routines/LegacyText.h"

namespace tvx::reports {

PdaLineReader::State PdaLineReader::feed(QByteArrayView bytes)
{
    if (m_state != State::Reading)
        return m_state;
    // A CR at the end of the last chunk may be the first half of the line end.
    const qsizetype searchFrom = qMax<qsizetype>(0, m_bytes.size() - 1);
    m_bytes.append(bytes);
    // Tested before the pending-size limit, so a short line followed by many extra bytes in the
    // same chunk is still accepted. With a limit of 256, a CR LF found at position 256 passes and
    // one at 257 is refused.
    const qsizetype end = m_bytes.indexOf("\r\n", searchFrom);
    if (end >= 0)
        return end > MaxLineBytes ? refuse(QStringLiteral("the request is longer than %1 bytes").arg(MaxLineBytes))
                                  : complete(m_bytes.left(end));
    // Room for the CR LF still to come.
    if (m_bytes.size() > MaxLineBytes + 2)
        return refuse(QStringLiteral("the request is longer than %1 bytes").arg(MaxLineBytes));
    return m_state;
}

PdaLineReader::State PdaLineReader::finish()
{
    if (m_state != State::Reading)
        return m_state;
    // No line end is expected here, so the limit applies to the whole buffer without the two spare
    // bytes.
    if (m_bytes.size() > MaxLineBytes)
        return refuse(QStringLiteral("the request is longer than %1 bytes").arg(MaxLineBytes));
    return complete(m_bytes);
}

PdaLineReader::State PdaLineReader::complete(QByteArray bytes)
{
    const std::optional<QString> text = frame::DecodeGbk(bytes);
    if (!text)
        return refuse(QStringLiteral("the request is not GBK text"));
    m_line = *text;
    m_bytes.clear();
    m_state = State::Complete;
    return m_state;
}

PdaLineReader::State PdaLineReader::refuse(QString reason)
{
    m_refusal = std::move(reason);
    m_bytes.clear();
    m_state = State::Refused;
    return m_state;
}

} // namespace tvx::reports
