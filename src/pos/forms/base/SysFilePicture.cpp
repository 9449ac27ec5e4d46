/*
 * Loads a picture into a label, going through a local pixmap so that a failed load clears the old
 * one.
 */
#include "pos/forms/base/SysFilePicture.h"

#include "pos/rules/PosFolders.h"

#include <QLabel>
#include <QPixmap>

namespace tvx::pos {

bool LoadSysFilePicture(QLabel &panel, const QString &name)
{
    QPixmap picture;
    if (picture.load(SysFilePicturePath(name)))
        panel.setPixmap(picture);
    else
        panel.clear();
    return true;
}

} // namespace tvx::pos
