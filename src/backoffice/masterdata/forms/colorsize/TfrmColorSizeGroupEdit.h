#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/masterdata/forms/parties/FieldGrid.h"
#include "backoffice/masterdata/rules/ColorSizeTables.h"

namespace tvx::masterdata {

class ColorSizeMemberLists;

// The editor of a colour (size) group: its name and the colours (sizes) it holds, chosen
// between two lists. The group row and its members are written in one transaction.
class TfrmColorSizeGroupEdit : public frame::TfrmRootSet {
    Q_OBJECT

public:
    TfrmColorSizeGroupEdit(ColorSizeKind kind, QWidget *parent = nullptr);

    ColorSizeMemberLists *memberLists() const { return m_lists; }
    void IniForm() override;

protected:
    Status SaveInTransaction(db::Connection &connection, db::DataSet &record) override;
    void suibtSaveClick() override;

private:
    ColorSizeKind m_kind;
    FieldGrid m_fields;
    ColorSizeMemberLists *m_lists;
};

// "Color Group Edit".
class TfrmCGroupEdit : public TfrmColorSizeGroupEdit {
    Q_OBJECT

public:
    explicit TfrmCGroupEdit(QWidget *parent = nullptr) : TfrmColorSizeGroupEdit(ColorSizeKind::Color, parent) {}
};

// "Size Group".
class TfrmSGroupEdit : public TfrmColorSizeGroupEdit {
    Q_OBJECT

public:
    explicit TfrmSGroupEdit(QWidget *parent = nullptr) : TfrmColorSizeGroupEdit(ColorSizeKind::Size, parent) {}
};

} // namespace tvx::masterdata
