#pragma once

#include "pos/forms/keypads/KeyPadDialog.h"
#include "pos/rules/keypads/KeyPadInput.h"

class QLabel;

namespace tvx::pos {

// The touch pad that asks for one value (a price, a quantity, an amount, a text) under the
// caller's prompt. Set the prompt and the kind, run it modally, and read strResult() only
// when blnSave() is true. A number kind opens on a selected "0"; the keys append to it.
class TfrmRootInput : public KeyPadDialog {
    Q_OBJECT

public:
    explicit TfrmRootInput(QWidget *parent = nullptr);

    void setPrompt(const QString &text);
    void setIntDataType(InputKind kind) { m_kind = kind; }
    InputKind intDataType() const { return m_kind; }
    bool blnSave() const { return m_saved; }
    QString strResult() const { return m_result; }

protected:
    void showEvent(QShowEvent *event) override;
    void confirm() override;

private:
    QLabel *m_lblMsg;
    InputKind m_kind = InputKind::Text;
    bool m_saved = false;
    QString m_result;
};

} // namespace tvx::pos
