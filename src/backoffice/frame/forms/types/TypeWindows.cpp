#include "backoffice/frame/forms/types/TypeWindows.h"

#include "backoffice/frame/forms/base/ModuleRegistry.h"
#include "backoffice/frame/forms/query/ConditionPickers.h"
#include "backoffice/frame/forms/types/TfrmAccountObj.h"
#include "backoffice/frame/forms/types/TfrmClientTpye.h"
#include "backoffice/frame/forms/types/TfrmDepartMent.h"
#include "backoffice/frame/forms/types/TfrmExpenseType.h"
#include "backoffice/frame/forms/types/TfrmGoodsType.h"
#include "backoffice/frame/forms/types/TfrmSupplierType.h"
#include "backoffice/frame/routines/session/LoginContext.h"

namespace tvx::frame {

namespace {

// Value kinds of the query-condition dialog that pick a node of a type tree.
constexpr int SupplierTypeValue = 20;
constexpr int GoodsTypeValue = 21;
constexpr int ClientTypeValue = 22;
constexpr int ExpenseTypeValue = 25;
constexpr int DepartmentValue = 26;

// The type tree as a picker owned by the condition dialog: the condition compares the type
// path (AutoCode) of the node picked, so its sub-types are found with it.
template<class Tree>
std::optional<PickedConditionValue> pickTypeNode(QWidget *parent)
{
    Tree tree(parent);
    tree.exec();
    context().takePickedType();
    if (tree.ReturnTypeNo().isEmpty())
        return std::nullopt;
    return PickedConditionValue{tree.ReturnAutoCode(), tree.ReturnTypeName()};
}

} // namespace

void RegisterTypeWindows()
{
    ModuleRegistry &registry = ModuleRegistry::instance();
    registry.add<TfrmGoodsType>();
    registry.add<TfrmSupplierType>();
    registry.add<TfrmClientTpye>();
    registry.add<TfrmDepartMent>();
    registry.add<TfrmAccountObj>();
    registry.add<TfrmExpenseType>();

    ConditionPickers &pickers = ConditionPickers::instance();
    pickers.set(SupplierTypeValue, pickTypeNode<TfrmSupplierType>);
    pickers.set(GoodsTypeValue, pickTypeNode<TfrmGoodsType>);
    pickers.set(ClientTypeValue, pickTypeNode<TfrmClientTpye>);
    pickers.set(ExpenseTypeValue, pickTypeNode<TfrmExpenseType>);
    pickers.set(DepartmentValue, pickTypeNode<TfrmDepartMent>);
}

} // namespace tvx::frame
