#pragma once

#include "pos/forms/keypads/KeyPadDialog.h"

namespace tvx::pos {

// The "Key input" pad: a text typed on screen keys. strEditVal() holds it after "Sure" and
// stays empty after "Close".
class TfrmScreenEdit : public KeyPadDialog {
    Q_OBJECT

public:
    explicit TfrmScreenEdit(QWidget *parent = nullptr);

    QString strEditVal() const { return m_value; }

protected:
    void confirm() override;

private:
    QString m_value;
};

} // namespace tvx::pos
