/*
 * Asks a question with two radio buttons and keeps the answer as a number. The base class builds
 * the whole dialog from a set of texts, and the two derived classes add only their wording and
 * object name. The result starts at -1 and is written in the accept handler alone, so a caller
 * reads it after exec() returns.
 */
#include "backoffice/stock/forms/stocktaking/CountChoiceDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tvx::stock {

CountChoiceDialog::CountChoiceDialog(const Texts &texts, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(texts.title);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(texts.prompt, this);
    auto *choices = new QVBoxLayout(group);
    m_first = new QRadioButton(texts.first, group);
    m_first->setObjectName(QStringLiteral("rbFirst"));
    auto *second = new QRadioButton(texts.second, group);
    second->setObjectName(QStringLiteral("rbSecond"));
    // One answer is checked from the start, and radio buttons of one parent exclude each other, so
    // OK finds exactly one checked and testing the first is enough.
    m_first->setChecked(true);
    choices->addWidget(m_first);
    choices->addWidget(second);
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(texts.ok, QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
    buttons->addButton(texts.cancel, QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The result is stored before accept() ends exec(). Cancel, Escape and the close button
        // skip this and leave -1.
        m_result = m_first->isChecked() ? 0 : 1;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The order of the two answers carries their meaning: TfrmCKCheck reads 1 as a complete count, so
// swapping the texts alone would swap what gets posted.
TfrmCheckMethod::TfrmCheckMethod(QWidget *parent)
    : CountChoiceDialog({QStringLiteral("How To Count The Stock"), QStringLiteral("Choose A way to count your stock"),
                         QStringLiteral("Partial stock count (inventory not counted will remain the same)"),
                         QStringLiteral("Complete stock count (inventory not counted will be reset)"), QStringLiteral("OK"),
                         QStringLiteral("Cancel")},
                        parent)
{
    setObjectName(QStringLiteral("frmCheckMethod"));
}

TfrmCKCheckOptions::TfrmCKCheckOptions(QWidget *parent)
    : CountChoiceDialog({QStringLiteral("选择操作方式"), QStringLiteral("该商品已存在盘点记录，请选择操作方式："),
                         QStringLiteral("累加原来的盘点数量"), QStringLiteral("覆盖原来的盘点数量"), QStringLiteral("确定"),
                         QStringLiteral("取消")},
                        parent)
{
    setObjectName(QStringLiteral("frmCKCheckOptions"));
}

} // namespace tvx::stock
