// Writes the local file a terminal ships with:
//   tovexpos-mklocal <file>
// The file is built under a temporary name and renamed into place, so an interrupted build
// never leaves a half-made file behind.

#include "pos/rules/LocalStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovexpos-mklocal <file>\n");
        return 2;
    }
    const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString building = file + QStringLiteral(".building");
    QFile::remove(building);
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        std::fprintf(stderr, "tovexpos-mklocal: cannot make the folder of %s\n", qPrintable(file));
        return 1;
    }
    if (tvx::Status st = tvx::pos::CreateLocalStore(building); !st) {
        std::fprintf(stderr, "tovexpos-mklocal: %s\n", qPrintable(st.error()));
        QFile::remove(building);
        return 1;
    }
    QFile::remove(file);
    if (!QFile::rename(building, file)) {
        std::fprintf(stderr, "tovexpos-mklocal: cannot move the file into place: %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
