/*
 * Keeps what a window supplies to a template in hash tables and finds it again by name. Storing
 * and looking up go through the same key function, so blanks around a name and its letter case
 * make no difference.
 */
#include "platform/report/ReportData.h"

namespace tvx::report {

namespace {

QString key(const QString &name) { return name.trimmed().toCaseFolded(); }

} // namespace

void ReportData::addDataSet(const QString &name, const db::DataSet *dataSet)
{
    // Both tables use the same key and must change together; the second keeps the name as it was
    // given.
    m_dataSets.insert(key(name), dataSet);
    m_dataSetNames.insert(key(name), name);
}

const db::DataSet *ReportData::dataSet(const QString &name) const
{
    return m_dataSets.value(key(name));
}

void ReportData::setVariable(const QString &name, const QString &expression)
{
    m_variables.insert(key(name), {name, {}, expression});
}

void ReportData::setValue(const QString &name, const QVariant &value)
{
    // Shares its table with setVariable, so whichever is called last for a name decides.
    m_variables.insert(key(name), {name, value, {}});
}

const ReportData::Variable *ReportData::variable(const QString &name) const
{
    const auto it = m_variables.constFind(key(name));
    // The pointer leads into the table and holds only until the variables next change.
    return it == m_variables.constEnd() ? nullptr : &*it;
}

void ReportData::maskFields(const QStringList &fields, const QString &shown)
{
    for (const QString &field : fields)
        m_masks.insert(key(field), shown);
}

std::optional<QString> ReportData::maskOf(const QString &field) const
{
    const auto it = m_masks.constFind(key(field));
    return it == m_masks.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

void ReportData::addFunction(const QString &name, ReportFunction function)
{
    m_functions.insert(key(name), std::move(function));
}

const ReportFunction *ReportData::function(const QString &name) const
{
    const auto it = m_functions.constFind(key(name));
    return it == m_functions.constEnd() ? nullptr : &*it;
}

QString ReportData::quotedText(const QString &text)
{
    // replace changes the string in place, hence the copy. O'Neil becomes 'O''Neil', which the
    // expression parser reads back as O'Neil.
    QString inner = text;
    return u'\'' + inner.replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace tvx::report
