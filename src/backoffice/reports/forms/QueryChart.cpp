#include "backoffice/reports/forms/QueryChart.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>

namespace tvx::reports {

QString QueryChartModulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tvx_query_chart"));
}

Result<QueryChart *> CreateQueryChart(const QString &modulePath, QWidget *parent)
{
    // A loaded module stays for the life of the process: its charts may outlive any window.
    static QHash<QString, TvxCreateQueryChart> loaded;
    TvxCreateQueryChart create = loaded.value(modulePath);
    if (!create) {
        QLibrary module(modulePath);
        create = reinterpret_cast<TvxCreateQueryChart>(module.resolve(TvxCreateQueryChartName));
        if (!create)
            return Result<QueryChart *>::failure(
                QStringLiteral("The chart is not available: %1").arg(module.errorString()));
        loaded.insert(modulePath, create);
    }
    return create(parent);
}

} // namespace tvx::reports
