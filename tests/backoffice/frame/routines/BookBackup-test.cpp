/*
 * Checks that a chosen backup file name ends in .dat once: the ending is added unless present in
 * either letter case, and an empty choice stays empty.
 */
#include "backoffice/frame/routines/books/BookBackup.h"

#include <gtest/gtest.h>

using namespace tvx;

TEST(BackupNameOfChosenFile, endsInOneDat)
{
    const struct {
        const char *chosen;
        const char *name;
    } cases[] = {
        {"/srv/bak/shop", "/srv/bak/shop.dat"},
        {"/srv/bak/shop.dat", "/srv/bak/shop.dat"},
        {"/srv/bak/shop.DAT", "/srv/bak/shop.DAT"},
        {"/srv/bak/shop.dat.old", "/srv/bak/shop.dat.old.dat"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frame::BackupNameOfChosenFile(QString::fromUtf8(c.chosen)).toStdString(), c.name) << c.chosen;
}
