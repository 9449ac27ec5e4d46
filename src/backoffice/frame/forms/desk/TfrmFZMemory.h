#pragma once

#include "backoffice/frame/forms/data/TfrmRootBaseInfo.h"

namespace tvx::frame {

class TfrmFZMemoryEdit;

// "Personal Memorandum": the memos of the logged-in operator (by operator number) only. A
// fixed-size window without a search; opened from the desktop on one memo, it shows that
// memo, still among the operator's own.
class TfrmFZMemory : public TfrmRootBaseInfo {
    Q_OBJECT

public:
    explicit TfrmFZMemory(QWidget *parent = nullptr);

    void IniForm() override;

    TfrmFZMemoryEdit *editor() const { return m_editor; }

private:
    TfrmFZMemoryEdit *m_editor;
};

} // namespace tvx::frame
