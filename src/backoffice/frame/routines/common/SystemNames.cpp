/*
 * Supplies display names for the operating system, the program's editions and the computer. The
 * functions report no errors: where a name cannot be had they return a substitute or an empty
 * text.
 */
#include "backoffice/frame/routines/common/SystemNames.h"

#include <QSysInfo>

#include <unistd.h>

#include <array>

namespace tvx::frame {

QString GetWindowsName()
{
    const QString name = QSysInfo::prettyProductName();
    return name.isEmpty() ? QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion() : name;
}

QString GetEditionName(int editionNo)
{
    static const std::array<const char *, 15> names = {
        "",           "General Merchandise", "Supermarket", "Pharmacy",    "Bookstore",
        "Shoes",      "Jewellery",           "Electronics", "Cosmetics",   "Mother and Baby",
        "Stationery", "Hardware",            "",            "",            "Clothes"};
    if (editionNo < 0 || editionNo >= static_cast<int>(names.size()))
        return {};
    return QString::fromLatin1(names[static_cast<size_t>(editionNo)]);
}

QString GetComputerNameText()
{
    std::array<char, 256> buffer{};
    // The buffer starts zero-filled and its last byte is held back, so the text stays terminated
    // even if gethostname cuts a long name without a closing zero.
    if (gethostname(buffer.data(), buffer.size() - 1) != 0)
        return QStringLiteral("127.0.0.1");
    const QString name = QString::fromLocal8Bit(buffer.data()).trimmed();
    return name.isEmpty() ? QStringLiteral("Unknow computer") : name.left(15);
}

} // namespace tvx::frame
