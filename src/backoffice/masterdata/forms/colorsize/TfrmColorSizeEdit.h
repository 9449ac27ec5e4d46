#pragma once

#include "backoffice/frame/forms/data/TfrmRootSet.h"
#include "backoffice/masterdata/forms/parties/FieldGrid.h"
#include "backoffice/masterdata/rules/ColorSizeTables.h"

namespace tvx::masterdata {

// The editor of one colour or size: code, name and memo. An empty code is proposed as the
// next three-digit number.
class TfrmColorSizeEdit : public frame::TfrmRootSet {
    Q_OBJECT

public:
    TfrmColorSizeEdit(ColorSizeKind kind, QWidget *parent = nullptr);

protected:
    bool CheckRecord() override;

private:
    ColorSizeKind m_kind;
    FieldGrid m_fields;
};

// "Color Edit".
class TfrmColorEdit : public TfrmColorSizeEdit {
    Q_OBJECT

public:
    explicit TfrmColorEdit(QWidget *parent = nullptr) : TfrmColorSizeEdit(ColorSizeKind::Color, parent) {}
};

// "Size Edit".
class TfrmSizeEdit : public TfrmColorSizeEdit {
    Q_OBJECT

public:
    explicit TfrmSizeEdit(QWidget *parent = nullptr) : TfrmColorSizeEdit(ColorSizeKind::Size, parent) {}
};

} // namespace tvx::masterdata
