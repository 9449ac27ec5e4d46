/*
 * Runs the registration functions of the back-office modules one after another on the calling
 * thread. None takes an argument or has its result looked at, so a failure inside one does not
 * show here or stop the list by a return value. The modules pass nothing to one another in this
 * function; if one depends on an earlier one, it is through state they share elsewhere, so the
 * order is best kept when the list changes.
 */
#include "backoffice/app/BackOfficeWindows.h"

#include "accountdb/Procedures.h"
#include "backoffice/bills/forms/BillWindows.h"
#include "backoffice/crm/forms/CrmWindows.h"
#include "backoffice/frame/forms/account/AccountWindows.h"
#include "backoffice/frame/forms/admin/AdminWindows.h"
#include "backoffice/frame/forms/books/BookWindows.h"
#include "backoffice/frame/forms/data/DataWindows.h"
#include "backoffice/frame/forms/desk/DeskWindows.h"
#include "backoffice/frame/forms/nav/NavigationWindows.h"
#include "backoffice/frame/forms/rights/RightsWindows.h"
#include "backoffice/frame/forms/sqlmade/SqlMadeWindows.h"
#include "backoffice/frame/forms/types/TypeWindows.h"
#include "backoffice/frontdesk/forms/FrontDeskWindows.h"
#include "backoffice/masterdata/forms/barcodes/GoodsCodeWindows.h"
#include "backoffice/masterdata/forms/colorsize/ColorSizeWindows.h"
#include "backoffice/masterdata/forms/finance/FinanceWindows.h"
#include "backoffice/masterdata/forms/goods/GoodsWindows.h"
#include "backoffice/masterdata/forms/goodsquery/GoodsQueryWindows.h"
#include "backoffice/masterdata/forms/parties/PartyWindows.h"
#include "backoffice/posting/PaymentPostings.h"
#include "backoffice/posting/StockPostings.h"
#include "backoffice/reports/forms/ReportWindows.h"
#include "backoffice/reports/forms/pda/PdaWindows.h"
#include "backoffice/stock/forms/assembly/AssemblyWindows.h"
#include "backoffice/stock/forms/inout/InOutWindows.h"
#include "backoffice/stock/forms/move/StockMoveWindows.h"
#include "backoffice/stock/forms/stocktaking/StocktakingWindows.h"
#include "backoffice/trade/forms/daybalance/DayBalanceWindows.h"
#include "backoffice/trade/forms/expense/ExpenseWindows.h"
#include "backoffice/trade/forms/orders/OrderWindows.h"
#include "backoffice/trade/forms/payments/PaymentWindows.h"
#include "backoffice/trade/forms/stockbills/StockBillWindows.h"

namespace tvx::backoffice {

void registerBackOfficeWindows()
{
    // Puts the account-book procedures, among them P_InOutCurrStock and P_UpdateCostPrice, into
    // the shared registry. They are C++ functions found by name, so this has to run before the
    // first such call.
    accountdb::registerProcedures();
    posting::registerPaymentPostings();
    posting::registerStockPostings();
    // The frame functions are spelled with a capital R, unlike those of the other modules. Their
    // calls come in two runs, here and again from RegisterBookWindows on.
    frame::RegisterAccountWindows();
    frame::RegisterDataWindows();
    frame::RegisterRightsWindows();
    frame::RegisterSqlMadeWindows();
    frame::RegisterTypeWindows();
    masterdata::registerPartyWindows();
    masterdata::registerFinanceWindows();
    frontdesk::registerFrontDeskWindows();
    masterdata::registerGoodsCodeWindows();
    masterdata::registerGoodsQueryWindows();
    crm::registerCrmWindows();
    masterdata::registerColorSizeWindows();
    masterdata::registerGoodsWindows();
    frame::RegisterBookWindows();
    frame::RegisterAdminWindows();
    frame::RegisterNavigationWindows();
    frame::RegisterDeskWindows();
    bills::registerBillWindows();
    trade::registerPaymentWindows();
    trade::registerExpenseWindows();
    trade::registerDayBalanceWindows();
    stock::registerInOutWindows();
    reports::registerReportWindows();
    trade::registerStockBillWindows();
    stock::registerStockMoveWindows();
    trade::registerOrderWindows();
    stock::registerStocktakingWindows();
    stock::registerAssemblyWindows();
    // A further window group needs both its include above and a call in this list; including a
    // header alone runs nothing.
    reports::registerPdaWindows();
}

} // namespace tvx::backoffice
