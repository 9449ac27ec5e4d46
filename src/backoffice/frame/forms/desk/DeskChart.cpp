/*
 * Finds the chart module beside the program and builds graphs from it, looking up the entry point
 * once per module path and reusing the stored pointer afterwards.
 */
#include "backoffice/frame/forms/desk/DeskChart.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>

namespace tvx::frame {

QString DeskChartModulePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tvx_desk_chart"));
}

Result<DeskChart *> CreateDeskChart(const QString &modulePath, QWidget *parent, const QColor &background)
{
    // A loaded module stays for the life of the process: its graphs may outlive any window.
    static QHash<QString, TvxCreateDeskChart> loaded;
    TvxCreateDeskChart create = loaded.value(modulePath);
    if (!create) {
        QLibrary module(modulePath);
        create = reinterpret_cast<TvxCreateDeskChart>(module.resolve(TvxCreateDeskChartName));
        if (!create)
            return Result<DeskChart *>::failure(
                QStringLiteral("The turnover graph is not available: %1").arg(module.errorString()));
        // Only a successful lookup is stored, so a call after a failure tries the file again. The
        // QLibrary going out of scope does not unload the module.
        loaded.insert(modulePath, create);
    }
    return create(parent, background);
}

} // namespace tvx::frame
