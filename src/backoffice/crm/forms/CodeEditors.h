#pragma once

#include "backoffice/crm/forms/TfrmCodeEdit.h"

#include <memory>

namespace tvx::crm {

// The editors of the code tables, by the index of their kind in codeTables() (the client
// levels, kind 0, use the client-level editor of the parties).
class TfrmClientSoureEdit : public TfrmCodeEdit {
    Q_OBJECT
public:
    explicit TfrmClientSoureEdit(QWidget *parent = nullptr);
};
class TfrmClientStatusEdit : public TfrmCodeEdit {
    Q_OBJECT
public:
    explicit TfrmClientStatusEdit(QWidget *parent = nullptr);
};
class TfrmCllientKindEdit : public TfrmCodeEdit {
    Q_OBJECT
public:
    explicit TfrmCllientKindEdit(QWidget *parent = nullptr);
};
class TfrmIndustryEdit : public TfrmCodeEdit {
    Q_OBJECT
public:
    explicit TfrmIndustryEdit(QWidget *parent = nullptr);
};
class TfrmCreditLevelEdit : public TfrmCodeEdit {
    Q_OBJECT
public:
    explicit TfrmCreditLevelEdit(QWidget *parent = nullptr);
};
class TfrmContactMeansEdit : public TfrmCodeEdit {
    Q_OBJECT
public:
    explicit TfrmContactMeansEdit(QWidget *parent = nullptr);
};
class TfrmContactKindEdit : public TfrmCodeEdit {
    Q_OBJECT
public:
    explicit TfrmContactKindEdit(QWidget *parent = nullptr);
};
class TfrmSaleChanceLevelEdit : public TfrmCodeEdit {
    Q_OBJECT
public:
    explicit TfrmSaleChanceLevelEdit(QWidget *parent = nullptr);
};
class TfrmInterviewType : public TfrmCodeEdit {
    Q_OBJECT
public:
    explicit TfrmInterviewType(QWidget *parent = nullptr);
};

// The editor of a code kind, a dialog over `owner`.
std::unique_ptr<frame::TfrmRootSet> CreateCodeEditor(int kind, QWidget *owner);

} // namespace tvx::crm
