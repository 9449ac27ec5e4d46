#pragma once

// Start-up measured on whole processes: each iteration starts a program and waits for its
// end. A start-up is compared with the bare Qt main window program (bench_startup_bare); the
// check of a password, slow on purpose and part of every start, is measured on its own.

#include "shared/routines/PasswordHash.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace tvx::bench {

// The folder of the running benchmark, where the programs it starts are built.
inline QString binFolder() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/'); }

inline QProcessEnvironment offscreenEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

inline void runToTheEnd(benchmark::State &state, const QString &program, const QProcessEnvironment &environment)
{
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {});
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 did not end normally: exit code %2, %3")
                                               .arg(program)
                                               .arg(process.exitCode())
                                               .arg(process.errorString())));
            break;
        }
    }
}

inline void runBareQtMainWindow(benchmark::State &state)
{
    runToTheEnd(state, binFolder() + QStringLiteral("bench_startup_bare"), offscreenEnvironment());
}

inline void runPasswordCheck(benchmark::State &state, const QString &password)
{
    const QString stored = frame::HashPassword(password).valueOr(QString());
    for (auto _ : state)
        if (!frame::VerifyPassword(stored, password))
            state.SkipWithError("the password was not accepted");
}

} // namespace tvx::bench
