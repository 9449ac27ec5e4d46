#pragma once

#include <QString>

namespace tvx::masterdata {

// Colours and sizes are kept alike: a master list and groups with their member rows.
enum class ColorSizeKind { Color, Size };

struct ColorSizeTables {
    QString table;         // JBColor / JBSize
    QString keyField;      // ColorNo / SizeNo
    QString codeField;     // ColorCode / SizeCode
    QString nameField;     // ColorName / SizeName
    QString groupTable;    // JBCGroup / JBSGroup
    QString groupKey;      // CGroupNo / SGroupNo
    QString groupName;     // CGroupName / SGroupName
    QString detailTable;   // JBCGroupDetail / JBSGroupDetail
};

const ColorSizeTables &colorSizeTables(ColorSizeKind kind);

// The rows keyed "001" ("Non-Color", "Non-Size" and their groups) belong to the system.
inline constexpr const char *SystemColorSizeNo = "001";
inline constexpr const char *SystemDataNotModifiedText = "The system data can not be Modified!";
inline constexpr const char *SystemDataNotDeletedText = "The system data can not be deleted!";

bool IsSystemColorSizeRow(const QString &key);

} // namespace tvx::masterdata
