#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"
#include "backoffice/masterdata/rules/ColorSizeTables.h"

namespace tvx::masterdata {

// The list of colour (size) groups. The system group "001" can be neither changed nor
// deleted; deleting another group removes its members with it, unless goods still use it.
class TfrmColorSizeGroupList : public frame::TfrmRootBaseInfo {
    Q_OBJECT

public:
    TfrmColorSizeGroupList(ColorSizeKind kind, QWidget *parent = nullptr);

    void bEditExecute();
    void bDeleteOrderExecute();

private:
    QString currentGroup() const;

    ColorSizeKind m_kind;
};

// "Color Group".
class TfrmCGroupInfo : public TfrmColorSizeGroupList {
    Q_OBJECT

public:
    explicit TfrmCGroupInfo(QWidget *parent = nullptr);
};

// "Size Group".
class TfrmSGroup : public TfrmColorSizeGroupList {
    Q_OBJECT

public:
    explicit TfrmSGroup(QWidget *parent = nullptr);
};

} // namespace tvx::masterdata
