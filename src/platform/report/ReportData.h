#pragma once

#include "platform/db/DataSet.h"
#include "platform/report/ReportFunction.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace tvx::report {

// What the printing window gives a template: its data sets under the names the bands and
// [DataSet."Field"] references use, report variables, functions and the report's title.
// Names ignore letter case; giving a name again replaces it.
//
//   ReportData data;
//   data.addDataSet(QStringLiteral("frDBDataSet1"), &lines);
//   data.setVariable(QStringLiteral("操作员"), quotedText(userName));
//   data.addFunction(QStringLiteral("ChangeToCh"), moneyInCapitals);
class ReportData {
public:
    struct Variable {
        QString name;
        QVariant value;
        QString expression;  // when set, the value is that of the expression, evaluated where printed
    };

    void setTitle(const QString &title) { m_title = title; }
    const QString &title() const { return m_title; }

    // Not owned: the data set must outlive the rendering. Rendering reads its rows without
    // moving its cursor; a field of a data set that no band prints comes from its current row.
    void addDataSet(const QString &name, const db::DataSet *dataSet);
    const db::DataSet *dataSet(const QString &name) const;
    // The names as given, in no particular order.
    QStringList dataSetNames() const { return m_dataSetNames.values(); }

    // A variable whose value is a report expression, as templates declare theirs: a text goes
    // in single quotes ("'张三'"), see quotedText.
    void setVariable(const QString &name, const QString &expression);
    // A variable with a value as it is.
    void setValue(const QString &name, const QVariant &value);
    const Variable *variable(const QString &name) const;
    QList<Variable> variables() const { return m_variables.values(); }

    void addFunction(const QString &name, ReportFunction function);
    const ReportFunction *function(const QString &name) const;

    // Fields printed as `shown` in place of their values, in every data set (columns that the
    // operator may not see).
    void maskFields(const QStringList &fields, const QString &shown);
    // The text that stands for the field, if it is masked.
    std::optional<QString> maskOf(const QString &field) const;

    // The expression of a text: in single quotes, quotes inside doubled.
    static QString quotedText(const QString &text);

private:
    QString m_title;
    QHash<QString, const db::DataSet *> m_dataSets;
    QHash<QString, QString> m_dataSetNames;
    QHash<QString, Variable> m_variables;
    QHash<QString, ReportFunction> m_functions;
    QHash<QString, QString> m_masks;
};

} // namespace tvx::report
