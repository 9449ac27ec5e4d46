/*
 * Keeps the back office's main menu as a compile-time table of rows and turns it into the item
 * list that callers query. Small constexpr helpers build the rows, a static_assert checks that
 * their depths nest, and the constructor then walks the table once and replaces each depth by the
 * index of the parent item. The two lookups scan that list afterwards, one by name and one by
 * parent index. The order of the rows carries meaning: moving a sub-menu row can put it, or the
 * rows below it, under another parent.
 */
#include "backoffice/frame/routines/desk/MainMenuModel.h"

#include <algorithm>
#include <iterator>

namespace tvx::frame {

namespace {

// Being unscoped, the enumerators can stand bare at the end of a table row. Shown is the default
// argument of the helpers, so only the hidden rows spell a value out.
enum Design { Shown, Hidden };

// An aggregate of an int, enums and pointers to string literals, which lets the whole table be a
// constant expression. The helpers fill it by position, and name, caption and windowClass share
// one type, so swapping name and caption here without changing the helpers would still compile and
// put captions where names belong.
struct Row {
    // 0 is a menu on the menu bar and each level below adds one. The deepest rows are at 3, such
    // as NJBEmployee, which lies in N25, in OtherData1, in NJB.
    int depth;
    // The key for lookups, which the caption can't be: "Bill Reports" heads several sub-menus.
    // VersionPrc in MenuVisibility.cpp finds its rows by these strings, for instance "NQT" or
    // "NFZOA", and passes over a name it can't find, so renaming such a row here alone would
    // silently switch its rule off.
    const char *name;
    // Taken over as written, with the blanks at either end and the doubled ampersands; the
    // constructor neither trims nor unescapes it.
    const char *caption;   // UTF-8
    // SubMenu does double duty: it is also how isWellFormed() tells which rows must be followed by
    // a deeper one.
    MenuAction action;
    // Not unique: NJHPay and NCWJhPay both name TfrmJHPay, so a class can't be traced back to one
    // item. It is empty for sub-menus and commands, which name no window class.
    const char *windowClass;
    // Has a meaning only together with OpenWindow; in the rows of sub() and cmd() the value Single
    // is just a filler.
    WindowOpening opening;
    // Concerns this row alone. NCKTakeMaterial is Hidden, yet the rows under it, such as
    // NSCTakeOrder, are Shown. A class hidden in one menu may also be offered by another:
    // TfrmJHExpense is Hidden as NJHExpense and Shown as NCWJHExpense.
    Design design;
};

// For rows that hold other rows. The row after it must be exactly one level deeper, or the build
// stops at the static_assert below.
constexpr Row sub(int depth, const char *name, const char *caption, Design design = Shown)
{
    return {depth, name, caption, MenuAction::SubMenu, "", WindowOpening::Single, design};
}
// Single goes by class and not by item, so rows that name the same class, such as NJBEmployee and
// NQTEmployee with TfrmEmployeeInfo, lead to the same window while it is open.
constexpr Row win(int depth, const char *name, const char *caption, const char *cls, Design design = Shown)
{
    return {depth, name, caption, MenuAction::OpenWindow, cls, WindowOpening::Single, design};
}
// Differs from win() only in the opening. The class name doesn't tell which helper fits:
// TfrmGoodsType is modal and TfrmGoodsInfo is not, so check how the window is meant to run before
// changing a row from one to the other.
constexpr Row dlg(int depth, const char *name, const char *caption, const char *cls, Design design = Shown)
{
    return {depth, name, caption, MenuAction::OpenWindow, cls, WindowOpening::Modal, design};
}
// For classes that may be open more than once at a time, such as TfrmUserInfo. A class listed this
// way has to cope with several live windows of itself.
constexpr Row fresh(int depth, const char *name, const char *caption, const char *cls, Design design = Shown)
{
    return {depth, name, caption, MenuAction::OpenWindow, cls, WindowOpening::NewEachTime, design};
}
// The one helper that takes the action from its caller. The class stays empty, so passing
// OpenWindow here would give a row with no window to open; such rows need win(), dlg() or fresh().
constexpr Row cmd(int depth, const char *name, const char *caption, MenuAction action, Design design = Shown)
{
    return {depth, name, caption, action, "", WindowOpening::Single, design};
}

// The menu in its order; the depth says which sub-menu an item belongs to: the nearest row
// above it with a depth one less. win: one window per class, dlg: modal, fresh: new each time.
constexpr Row Menu[] = {
    sub(0, "NJB", " Basic Data(&A) "),
    dlg(1, "NJBCompany", "Company Info", "TfrmOrgan"),
    win(1, "NJBSupplier", "Supplier", "TfrmSupplierInfo"),
    win(1, "NJBClient", "Client", "TfrmClientInfo"),
    sub(1, "ColorSize1", "Color && Size"),
    win(2, "Color1", "Color", "TfrmColorInfo"),
    win(2, "NCGroup", "Color Group", "TfrmCGroupInfo"),
    win(2, "Size1", "Size", "TfrmSizeInfo"),
    win(2, "NSGroup", "Size Group", "TfrmSGroup"),
    win(1, "NJBGoods", "Goods", "TfrmGoodsInfo"),
    win(1, "NJBStore", "Warehouse", "TfrmStoreInfo"),
    sub(1, "ypeInfo1", "Type Info"),
    dlg(2, "NJBGoodsType", "GoodsType", "TfrmGoodsType"),
    win(2, "NJBBrand", "Brand", "TfrmBrandInfo"),
    dlg(2, "NJBSupplierType", "Supplier Type", "TfrmSupplierType"),
    dlg(2, "NJBClientType", "Client Type", "TfrmClientTpye"),
    win(2, "NJBClientLevel", "Client Level", "TfrmClientLevelInfo", Hidden),
    sub(1, "OtherData1", "Other Data"),
    sub(2, "N25", "Company Data"),
    win(3, "NJBEmployee", "Employee", "TfrmEmployeeInfo"),
    dlg(3, "NJBDepartment", "Department", "TfrmDepartMent"),
    dlg(2, "NJBAccount", "会计科目", "TfrmAccountObj", Hidden),
    win(2, "NJBPayKind", "Payment Method", "TfrmBalanceType", Hidden),
    fresh(2, "NJBPayType", "Payment Account", "TfrmRePayTypeInfo"),
    sub(2, "N49", "Expense/Income Info"),
    dlg(3, "NJBExpenseType", "Expense/Income Type", "TfrmExpenseType"),
    win(3, "NJBExpense", "Expense/Income", "TfrmExpenseInfo"),
    win(2, "NJBOtherInOut", "Other in-and-out warehouse types", "TfrmInOutTypeInFo"),
    win(2, "NJBSetGoodsPrice", "Set Goods Sales Price", "TfrmSetGoodsPrice"),
    win(2, "Photomanagem1", "Photo management", "TfrmGoodsPhoto"),
    dlg(1, "PrintBarCode1", "Print Bar  Code", "TfrmPrintBarcode"),
    win(1, "UserdefinedBarCode1", "User-defined BarCode", "TfrmSetBarCode"),
    sub(1, "NJBInitStore", "Input Beginning Stock"),
    win(2, "NJBInitStoreOrder", "Input Beginning Stock", "TfrmInitStoreGoods"),
    win(2, "NQryInitStoreTotal", "Input Beginning Stock summary", "TfrmQryInitStoreTotal"),
    win(2, "NQryInitStoreDetail", "Input Beginning Stock list", "TfrmQryInitStoreDetail"),
    dlg(1, "NJBImport", "Import  Base Data", "TfrmImportBaseInfo"),
    sub(0, "NQT", "POS (&B) "),
    win(1, "NQTShop", "Shop data", "TfrmShopInfo"),
    win(1, "NQTShopTem", "Shelves  data", "TfrmShopTemInfo", Hidden),
    win(1, "NQTEmployee", "Shopping guide", "TfrmEmployeeInfo"),
    win(1, "NQTCahier", "Cashier data", "TfrmCashierInfo"),
    dlg(1, "NQTSysSet", "Front-Gathering setting", "TfrmSHOPSysSet"),
    win(1, "NQTCards", "Member management", "TfrmCardsInfo"),
    win(1, "NQTPointDoscount", "The member's discount setting", "TfrmCardDiscount"),
    win(1, "NQTCardADD", "Add money to member card", "TfrmAddCardAmount"),
    win(1, "Voucherdata1", "Voucher data", "TfrmVoucherInfo"),
    dlg(1, "NQTDayCollate", "POS sales daily-balance", "TfrmQTDaySale_Total"),
    win(1, "NQTSaleOrder", "POS Bill query", "TfrmQTSaleOrder"),
    win(1, "NQTCashierLog", "Cashier Log", "TfrmQTOnOverLog"),
    sub(0, "NJH", " Purchase(&C) "),
    win(1, "NJHORder", "Purchase Order", "TfrmBuyOrder"),
    win(1, "NJHReORder", "Purchase Return Order", "TfrmBuyReturnOrder", Hidden),
    win(1, "NCKBuyOrder", "Purchase Bill", "TfrmCKJHOrder"),
    win(1, "NJHPay", "Payment Bill", "TfrmJHPay"),
    win(1, "NJHExpense", "Purchase Expense Bill", "TfrmJHExpense", Hidden),
    sub(1, "NJHReport", "Bill Reports"),
    win(2, "N90", "Purchase order summary", "TfrmQryJHOrderTotal"),
    win(2, "N91", "Purchase order list", "TfrmQryJHOrderDetail"),
    win(2, "N93", "Purchase return order summary", "TfrmQryJHReOederTatol", Hidden),
    win(2, "N94", "Purchase return order list", "TfrmQryJHReturnOrderDetail", Hidden),
    win(2, "N116", "Purchase bill  summary", "TfrmQryCKJHCheckTotal"),
    win(2, "N117", "Purchase bill  list", "TfrmQryCKJHCheckDetail"),
    win(2, "N103", "Purchase expense bill summary", "TfrmQryJHExpenseTotal", Hidden),
    win(2, "N104", "Purchase expense bill list", "TfrmQryJHExpenseDetail", Hidden),
    win(2, "N106", "Payment bill sumammary", "TfrmQryJHPayTotal"),
    win(2, "N107", "Payment bill list", "TfrmQryJHPayDetail"),
    sub(0, "NXS", " Sales(&D) "),
    win(1, "NXSOrder", "Sales Order", "TfrmSaleOrder"),
    win(1, "NXSReOrder", "Sales Return Order", "TfrmSaleReturnOrder", Hidden),
    win(1, "NCKSaleORder", "Sales Bill", "TfrmCKXSOrder"),
    win(1, "NXSExpense", "Sales Expense Bill", "TfrmXSExpense", Hidden),
    win(1, "NXSPay", "Gathering Bill", "TfrmXSPay"),
    sub(1, "NXSReport", "Bill Reports"),
    win(2, "N97", "Sales order summary", "TfrmQryXSOrderTatol"),
    win(2, "N98", "Sales order list", "TfrmQryXSOrderDetail"),
    win(2, "N100", "Sales return order summary", "TfrmQryXSReOrderTotal", Hidden),
    win(2, "N101", "Sales return order lsit", "TfrmQryXSReOrderDetail", Hidden),
    win(2, "N119", "Sales bill summary", "TfrmQryCKXSCheckTotal"),
    win(2, "N120", "Sales bill list", "TfrmQryCKXSCheckDetail"),
    win(2, "N109", "Sales expense bill summary", "TfrmQryXSExpenseTotal", Hidden),
    win(2, "N110", "Sales expense bill list", "TfrmQryXSExpenseDetail", Hidden),
    win(2, "N112", "Gathering bill summary", "TfrmQryXSReceiveTotal"),
    win(2, "N113", "Gathering bill list", "TfrmQryXSReceiveDetail"),
    sub(0, "NCK", " Stock(&E) "),
    win(1, "NCKMove", "Warehouse Allocation Bill", "TfrmCKMove"),
    win(1, "NCKOtherInOut", "Other In-and-Out Bill", "TfrmCKOtherInOut"),
    win(1, "NCKCombine", "Assembling   Bill", "TfrmCKCombine", Hidden),
    win(1, "NCKDepart", "Teardown Bill", "TfrmCKDepart", Hidden),
    sub(1, "NCKTakeMaterial", "Taken-material/Returned-material  Bill", Hidden),
    win(2, "NSCTakeOrder", "Taken-material Bill", "TfrmSCTakeMaterial"),
    win(2, "NSCTakeReOrder", "Returned-material  Bill", "TfrmReturnMaterial"),
    win(2, "N16", "Taken-material Bill summary", "TfrmQryTakeMateriTotal"),
    win(2, "N17", "Taken-material Bill list", "TfrmQryTakeMaterialDetail"),
    win(2, "N19", "Returned-material Bill summary", "TfrmQryTakeReMaterialTotal"),
    win(2, "N21", "Returned-material Bill list", "TfrmQryTakeReMaterialDetail"),
    win(1, "NCKLose", "Abandon Bill", "TfrmCKLose"),
    sub(1, "N72", "Stock-taking"),
    win(2, "NCKCheck", "Cehck Bill(first method)", "TfrmCKCheck"),
    win(2, "NCKWholeCheck", "Check Bill(second method)", "TfrmCKAllCheck"),
    win(2, "NCKInputCheck", "Input Quantity Bill( sencond method)", "TfrmCKInputCheck"),
    win(1, "NCKAdirice", "Cost-adjusting Bill", "TfrmCKAdjPrice"),
    win(1, "NCKQryCurrStore", "Current stock list", "TfrmQryCKCurrStoreDetail"),
    win(1, "CurrentstocklistColorSize1", "Current stock list(Color&&Size)", "TfrmQryCKCurrStoreCS"),
    sub(1, "NCKReport", "Bill Reports"),
    win(2, "N122", "Warehouse Allocation Bill summary", "TfrmQryCKMoveTotal"),
    win(2, "N123", "Warehouse Allocation Bill list", "TfrmQryCKMoveDetail"),
    win(2, "N126", "Other In-and-Out Bill summary", "TfrmQryCKOtherInOutTotal"),
    win(2, "N127", "Other In-and-Out Bill list", "TfrmQryCKOtherInOutDetail"),
    win(2, "N129", "Assembling   bill summary", "TfrmQryCKCombineTotal"),
    win(2, "N130", "Assembling   bill list", "TfrmQryCKCombineDetail"),
    win(2, "N132", "Teardown bill summary", "TfrmQryCKDepartTotal"),
    win(2, "N133", "Teardown bill list", "TfrmQryCKDepartDetail"),
    win(2, "N135", "Abandon bill summary", "TfrmQryCKLoseTotal"),
    win(2, "N136", "Abandon bill list", "TfrmQryCKLoseDetail"),
    win(2, "N138", "Check bill summary", "TfrmQryCKCheckTotal"),
    win(2, "N139", "Check bill list", "TfrmQryCKCheckDetail"),
    sub(0, "NSC", " Produce(&F) "),
    win(1, "NSCMaterail", "Bill of Material", "TfrmSCBom", Hidden),
    win(1, "NSCMaterBack", "产品结构逆向展开", "TfrmSCCBOM", Hidden),
    sub(1, "NSCMain", "Production Plan", Hidden),
    dlg(2, "NSCMpalnChange", "销售订单转主生产计划单", "TfrmAutoCreatePlan"),
    dlg(2, "N9", "销售订单需求整合", "TfrmSCSOmrpBala"),
    dlg(2, "N12", "需求整合查询", "TfrmQrySCRequery"),
    win(2, "NSCMainPlanOrder", "主生产计划", "TfrmSCMPlan"),
    sub(1, "MRP1", "MRP运算与分析", Hidden),
    dlg(2, "MRP2", "MRP运算", "TfrmMRPCalculate"),
    win(1, "NSCMRP", "物料需求分析", "TfrmQryMaterialAny", Hidden),
    win(1, "NSCMacOrder", "加工单", "TfrmSCManuOrder", Hidden),
    win(1, "NSCInStore", "生产验收入库单", "TfrmSCInStoreOrder", Hidden),
    sub(1, "NSCReport", "Bill Reports", Hidden),
    win(2, "N286", "主生产计划单汇总表", "TfrmQrySCMPDetail"),
    win(2, "j1", "加工单汇总表", "TfrmQrySCManuDetail"),
    win(2, "N3", "加工单明细表", "TfrmQrySCManuDetail_TT"),
    win(2, "N291", "验收入库单汇总表", "TfrmQrySCInStoreTotal"),
    win(2, "N292", "验收入库单明细表", "TfrmQrySCInStoreDetail"),
    sub(0, "NCW", "  Financial (&H)  "),
    win(1, "NCWExpense", "Other-Expense Bill", "TfrmCWExpense"),
    win(1, "NCWInCome", "Other-Income Bill", "TfrmCWIncome"),
    win(1, "NCWBank", "Saving && Drawing", "TfrmCWBank"),
    win(1, "NCWJHExpense", "Purchase Expense bill", "TfrmJHExpense"),
    win(1, "NCWJhPay", "Payment bill", "TfrmJHPay"),
    win(1, "NCWXSExpense", "Sales Expense bill", "TfrmXSExpense"),
    win(1, "NCWXSPay", "Gathering bill", "TfrmXSPay"),
    sub(1, "NCWReport", "Bill Reports"),
    win(2, "N142", "Other-Expense Bill  summary", "TfrmQryCWExpenseTotal"),
    win(2, "N143", "Other-Expense Bill  list", "TfrmQryCWExpenseDetail"),
    win(2, "N145", "Other-Income Bill summary", "TfrmQryCWInComeTotal"),
    win(2, "N146", "Other-Income Bill list", "TfrmQryCWInComeDetail"),
    win(2, "N148", "Purchase expense bill summary", "TfrmQryJHExpenseTotal"),
    win(2, "N149", "Purchase expense bill list", "TfrmQryJHExpenseDetail"),
    win(2, "N151", "Payment Bill summary", "TfrmQryJHPayTotal"),
    win(2, "N152", "Payment Bill list", "TfrmQryJHPayDetail"),
    win(2, "N154", "Sales expense bill summary", "TfrmQryXSExpenseTotal"),
    win(2, "N155", "Sales expense bill list", "TfrmQryXSExpenseDetail"),
    win(2, "N157", "Gathering Bill summary", "TfrmQryXSReceiveTotal"),
    win(2, "N158", "Gathering list", "TfrmQryXSReceiveDetail"),
    sub(0, "NKH", " CRM(&G) ", Hidden),
    win(1, "NKHManage", "Client Management", "TfrmClientManage"),
    win(1, "NKHShareClient", "Share Client Data", "TfrmShareClient"),
    win(1, "NKHMoveClient", "Transfer Client Data", "TfrmMoveClient"),
    win(1, "NKHBaseData", "Cient Bisic Data", "TfrmKHBaseData"),
    sub(1, "NKHReport", "Client Analysis"),
    win(2, "N280", "Client level analysis", "TfrmQryClientLevel"),
    win(2, "N299", "Client resource analysis", "TfrmQryClientSource"),
    win(2, "N300", "Client kind  analysis", "TfrmQryClientKind"),
    win(2, "N309", "Client state  analysis", "TfrmQryClientStatus"),
    win(2, "N304", "Industry type analysis", "TfrmQryClientIndustry"),
    win(2, "N305", "visit in turn anlysis", "TfrmQryClientInterview"),
    win(2, "N302", "Sales opportunity summary", "TfrmQryClientChanceTotal"),
    win(2, "N303", "Sales opportunity list", "TfrmQryClientChanceDetail"),
    win(2, "N307", "Follow-up client summary", "TfrmQryClientLinkTotal"),
    win(2, "N308", "Follow-up client list", "TfrmQryClientLinkDetail"),
    sub(0, "NReport", "  Analysis(&I)  "),
    sub(1, "NReportJH", "Purchase Summary"),
    win(2, "N172", "Supplier purchase summary", "TfrmQryCKSupplierTotal"),
    win(2, "N173", "Supplier purchase list", "TfrmQryCKSupplierDetail"),
    win(2, "N175", "Goods purchase summary", "TfrmQryCKGoodsTotal"),
    win(2, "N176", "Goods Purchase list", "TfrmQryCKGoodsDetail"),
    win(2, "GoodspurchasesummaryColorSize1", "Goods purchase summary(Color&&Size)", "TfrmQryGoodsJHCS"),
    win(2, "N178", "Seller purchase summary ", "TfrmQryCKEmployeeTotal"),
    win(2, "N179", "Seller purchase list", "TfrmQryCKEmployeeDetail"),
    win(2, "N181", "Goods type purchase  summary", "TfrmQryCKGoodsTypeTotal"),
    win(2, "N183", "Warehouse purchase summary ", "TfrmQryCKJHStoreTotal"),
    sub(1, "NReportXS", "Sales Summary"),
    win(2, "N184", "Client sales summary", "TfrmQryCKXSClientTotal"),
    win(2, "N185", "Client sales list", "TfrmQryCKXSClientDetail"),
    win(2, "N187", "Goods sales summary", "TfrmQryCKXSGoodsTotal"),
    win(2, "N188", "Goods sales list", "TfrmQryCKXSGoodsDetail"),
    win(2, "GoodssalessummaryColorSize1", "Goods sales summary(Color&&Size)", "TfrmQryGoodsSaleCS"),
    win(2, "N190", "Seller sales summary", "TfrmQryCKXSEmployeeTotal"),
    win(2, "N191", "Seller sales list", "TfrmQryCKXSEmployeeDetail"),
    win(2, "N193", "Goods type sales  summary", "TfrmQryCKXSGoodsTypeTotal"),
    win(2, "N195", "Warehouse sales summary ", "TfrmQryCKXSStoreTotal"),
    win(2, "Warehousesalessummary21", "Warehouse sales summary  2", "TfrmQryCKSalesHP"),
    sub(1, "NReportCK", "Warehouse Summary"),
    win(2, "N199", "Warehouse in-and-out summary", "TfrmQryCKTotal"),
    win(2, "N202", "Warehouse in-and-out list", "TfrmQryCKDetail"),
    win(2, "Warehouseinandoutsummary1", "Warehouse in-and-out summary(Color&&Size)", "TfrmQryCKCSStoreList"),
    win(2, "N214", "Stock lack alarm", "TfrmQryCKGoodsLack"),
    win(2, "N215", "Over stock alarm", "TfrmQryCKOverTotal"),
    win(2, "N14", "Workshop taken material summary", "TfrmQrySCTakeDepGoodsTotal", Hidden),
    win(2, "N23", "Goods taken material summary", "TfrmQrySCTakeGoodsTotal", Hidden),
    sub(1, "NReportXSProft", "Sales gross profit"),
    win(2, "N211", "Client sales gross profit summary", "TfrmQryXSMLClientTotal"),
    win(2, "N221", "Goods sales gross profit summary", "TfrmQryXSMLGoosTotal"),
    win(2, "N212", "Per business sales gross profit bill ", "TfrmQryXSMLOrderDetail"),
    win(2, "N213", "Sales gross profit list", "TfrmQryXSMLDetail"),
    sub(1, "NReportPrice", "Price analysis"),
    win(2, "N255", "Purchase price analysis", "TfrmQryCKJHCheckAlas"),
    win(2, "N256", "Salse price analysis", "TfrmQryCKXSCheckAlas"),
    sub(1, "NReportFinish", "State of Order  summary"),
    win(2, "N244", "State of purchase order  summary", "TfrmQryJHOrderFinish"),
    win(2, "N245", "State of purchase return order  summary", "TfrmQryJHReOrderFinish", Hidden),
    win(2, "N247", "State of sales order  summary", "TfrmQryXSOrderFinish"),
    win(2, "N248", "State of sales  return order  summary", "TfrmQryXSReOrderFinish", Hidden),
    sub(1, "NReportCWIO", "Income and Expense summary"),
    win(2, "N4", "Expense summary", "TfrmQryExpenseTotal"),
    win(2, "N5", "Expense list", "TfrmQryExpenseDetail"),
    win(2, "N7", "Other-income summary", "TfrmQryInComeTotal"),
    win(2, "N8", "Other-income list", "TfrmQryInComeDetail"),
    sub(1, "NReportCW", "Payable  and  Receivable summary"),
    win(2, "N206", "Payable  summary", "TfrmQryPayTotal"),
    win(2, "N207", "Payable  list", "TfrmQryPayDetail"),
    win(2, "N253", "Purchase un-payment Bill ", "TfrmQrySupplierTotal"),
    win(2, "N208", "Receivable summary", "TfrmQryRecTotal"),
    win(2, "N209", "Receivable list", "TfrmQryRecDetail"),
    win(2, "N252", "Sales un-gathering bill", "TfrmQryClientTotal"),
    sub(1, "NReportSC", "生产报表统计"),
    win(2, "N285", "主生产计划商品汇总表", "TfrmQrySCMPTotal"),
    win(2, "N288", "商品生产入库汇总表", "TfrmQrySCInStoreGoodsTotal"),
    win(2, "N289", "部门车间生产入库汇总表", "TfrmQrySCInStoreDepTotal"),
    win(2, "N294", "商品领料汇总表", "TfrmQrySCTakeGoodsTotal"),
    win(2, "N295", "部门领料汇总表", "TfrmQrySCTakeDepGoodsTotal"),
    sub(1, "NReportQT", "POS sales summary"),
    win(2, "Shopsalessummary1", "Shop sales summary", "TfrmQryShopSaleT"),
    win(2, "N259", "Goods retail sales summary", "TfrmQryQTXSGoodsTotal"),
    win(2, "N260", "Goods retail sales list", "TfrmQryQTXSGoodsDetail"),
    win(2, "N263", "Cashier sales summary", "TfrmQryQTXSCashierTotal"),
    win(2, "N262", "Cashier sales list", "TfrmQryQTXSCashierDetail"),
    win(2, "N274", "Cashier take cash summary", "TfrmQryQTOverTotal"),
    win(2, "N265", "Guide sales summary", "TfrmQryQTXSEmployeeTotal"),
    win(2, "N266", "Guide sales list", "TfrmQryQTXSEmployeeDetail"),
    win(2, "N268", "Shelves sals summary", "TfrmQryQTXSShopTemTotal", Hidden),
    win(2, "N269", "Shelves sals list", "TfrmQryQTXSShopTemDetail", Hidden),
    win(2, "N271", "Sales by member cards summary", "TfrmQryQTCardTotal"),
    win(2, "N272", "Sales by member cards list", "TfrmQryCardsDetail"),
    win(2, "N273", "Total consumption summery", "TfrmQryCardsTotal"),
    win(1, "NReportBankTotal", "Cash && Bank summary", "TfrmQryAccountTotal"),
    win(1, "NReportBankDetail", "Cash && Bank list", "TfrmQryAccountDetail"),
    win(1, "NReportMonthXS", "Monthly sales summary", "TfrmQryCKXSMonthTotal"),
    win(1, "NReportStopXS", "Unsalable goods summary", "TfrmQryXSZSTotal"),
    win(1, "NReportNewSale", "New goods Purchase-Sale-Store integrative bill", "TfrmQryNewGoodsTotal"),
    win(1, "NOrderAllMsg", "Bill report", "TfrmQryAllOrderMsg"),
    sub(0, "NMBInterner", "Mobile Internet(M)"),
    win(1, "PDAPrint1", "PDA Print", "TfrmPDAPrint2"),
    sub(1, "client1", "Mobile client"),
    dlg(2, "MobileParameters1", " Mobile Parameters", "TfrmMobileSet"),
    win(2, "Supplierpurchasesummary1", "Purchase summary", "TfrmMBQryJHTotal"),
    win(2, "Salessummary1", "Sales summary", "TfrmQryMBSaleTotal"),
    sub(0, "NFZ", "   Other Tools(&J)  "),
    dlg(1, "Defaultselection1", "Default selection", "TfrmSelectSET"),
    win(1, "NFZAffic", "Bulletin Board", "TfrmAfficheInfo"),
    win(1, "NFZMemory", "Personal Memorandum", "TfrmFZMemory"),
    sub(1, "NFZOA", "OA Message"),
    dlg(2, "NOASend", "Send Message", "TfrmOASend"),
    win(2, "OA3", "Query OA Message", "TfrmQryOAMSG"),
    cmd(1, "N55", "Counter", MenuAction::Calculator),
    sub(0, "NXT", "  System Management(&K) "),
    fresh(1, "NXTUser", "Operator and Authorization", "TfrmUserInfo"),
    dlg(1, "NXTChangePSW", "Change Password", "TfrmChangePasswoed"),
    cmd(1, "NXTChangeUeser", "Change Operator", MenuAction::ChangeOperator),
    cmd(1, "NXTChangeAccount", "Change Account-book", MenuAction::ChangeAccountBook),
    dlg(1, "NXTAccountOptions", "Account-book Parameters", "TfrmCreateAccount"),
    dlg(1, "NXTSetColumns", "Set Columns", "TfrmSetColumns"),
    dlg(1, "NXTClearData", "Account-book clearing", "TfrmSysTemReset"),
    dlg(1, "NXTBackUp", "Data Backup", "TfrmBackUp"),
    dlg(1, "NXTRestore", "Data Restore", "TfrmDataBaseRestore"),
    dlg(1, "AutoBackUp1", "Auto BackUp", "TfrmAutoBackUp"),
    win(1, "NXTLog", "Operation Log", "TfrmSystemLog"),
    sub(1, "NDesign", "开发制作", Hidden),
    dlg(2, "SQL1", "SQL语句编辑器", "TfrmSQLMade"),
    dlg(2, "N298", "制作升级程序", "TfrmCreateUpgrade"),
    cmd(1, "N45", "Exit System", MenuAction::ExitSystem),
    sub(0, "NWindow", " Window(&L) "),
    cmd(1, "l1", "Close Windows(&l)", MenuAction::CloseWindow),
    cmd(1, "C1", "Cascade Window (&C)", MenuAction::CascadeWindows),
    cmd(1, "H2", "Horizontal(&H)", MenuAction::TileHorizontally),
    cmd(1, "T1", "Vertical(&T)", MenuAction::TileVertically),
    cmd(1, "C2", "Minimize All(&M)", MenuAction::MinimizeAll),
    cmd(1, "Arrange1", "Arrange(&N)", MenuAction::ArrangeIcons),
    fresh(1, "N62", "Guid window", "TfrmGuidForm"),
    win(1, "EasyDesktop1", "Easy Desktop", "TfrmMainDock"),
    cmd(1, "CombinationForms1", "Combination Forms", MenuAction::CombineForms),
    sub(0, "NHelp", "Help(&M)"),
    cmd(1, "NHelpDocunment", "Help ", MenuAction::HelpFile),
    cmd(1, "QQ1", "Help Online(MSN)", MenuAction::SupportChat),
    cmd(1, "Remoteassistance1", "Remote assistance", MenuAction::RemoteAssistance),
    dlg(1, "NHelpAbount", "About", "TfrmAbout"),
};

// Every row lies one level below a sub-menu row above it, and only sub-menu rows have items.
constexpr bool isWellFormed()
{
    // Starting at -1 with previousIsMenu true acts as if a sub-menu stood above the whole table.
    // The first row must then be its first item and have depth 0: with depth 1 the test 1 == 0 is
    // false, differs from true, and the table is refused.
    int previous = -1;
    bool previousIsMenu = true;
    for (const Row &row : Menu) {
        // True when this row lies one level below the row above, that is, when it would be that
        // row's first item.
        const bool opensPrevious = row.depth == previous + 1;
        // The two halves catch different slips. The first wants a row to go one deeper exactly
        // when the row above is a sub-menu, which refuses an empty sub-menu as well as an item
        // under a window row. The second is for jumps after a plain row: with previous 1 and a row
        // at depth 3 both flags are false and agree, but 3 > 2 refuses it. Going up several levels
        // at once is fine, as from N107 at 2 to NXS at 0.
        if (opensPrevious != previousIsMenu || row.depth > previous + 1)
            return false;
        previous = row.depth;
        previousIsMenu = row.action == MenuAction::SubMenu;
    }
    // A sub-menu in the last row has no row after it that could fail the test in the loop, so its
    // missing items are caught here.
    return !previousIsMenu;
}
// The constructor has no check of its own and relies on this one. Without it, a depth that skips a
// level would make the resize() there fill the gap with index 0, and the row would get the wrong
// parent.
static_assert(isWellFormed(), "menu rows: depths must nest and every sub-menu needs items");

} // namespace

// Turns depths into parent indexes in a single pass, which works because a parent stands before
// its items in the table and already has its index. A row's position in Menu is also its index in
// m_items, and a parent's index is smaller than that of its items. VersionPrc depends on this
// order when it passes a mark from a sub-menu down to its items.
MainMenuModel::MainMenuModel()
{
    // The final count is known, so the vector allocates its storage once.
    m_items.reserve(std::size(Menu));
    std::vector<int> openMenus;   // the sub-menu at each depth above the current row
    for (const Row &row : Menu) {
        // Drops the rows at this depth or deeper, which leaves the path to this row's parent; with
        // a checked table it never grows the list. For instance, ColorSize1 (index 4, depth 1)
        // leaves {0, 4}. Color1 at depth 2 keeps both, gets parent 4 and leaves {0, 4, 5}. NCGroup
        // cuts that back to {0, 4} and gets 4 too. NJBGoods at depth 1 cuts it to {0} and gets
        // parent 0.
        openMenus.resize(row.depth);
        MenuItem item;
        // The names and class names in the table are plain ASCII, which Latin-1 decodes exactly. A
        // name with other characters would come out garbled and no longer match a lookup.
        item.name = QString::fromLatin1(row.name);
        // Some captions are Chinese, with several bytes to a character; Latin-1 would turn each
        // byte into a character of its own.
        item.caption = QString::fromUtf8(row.caption);
        // Copies the row's own flag and doesn't work in the sub-menus above it: SQL1 becomes true
        // although NDesign, which holds it, is false.
        item.visibleAtDesign = row.design == Shown;
        item.action = row.action;
        item.windowClass = QString::fromLatin1(row.windowClass);
        item.opening = row.opening;
        // After the resize the length equals the depth, so the list is empty just for the menus on
        // the bar, where calling back() would be undefined.
        item.parent = openMenus.empty() ? -1 : openMenus.back();
        m_items.push_back(std::move(item));
        // Must follow the append, since the new item's index is the size less one: 0 for NJB. Rows
        // that open a window or run a command are pushed too, but they don't become parents,
        // because the next row is no deeper and its resize removes them.
        openMenus.push_back(int(m_items.size()) - 1);
    }
}

// A linear scan over the items for each call. If two items had the same name, the first in menu
// order would be found and the other could not be reached this way.
int MainMenuModel::indexOf(const QString &name) const
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const MenuItem &i) { return i.name == name; });
    // The distance from the start is the index. Callers must test for -1 before using it: as a
    // subscript it is out of range, and children(-1) is a valid call that returns the menu bar's
    // menus, not an empty list.
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

// Gives the direct items only; a caller that wants a whole branch has to ask again for each
// sub-menu in the result. children(4), for ColorSize1, gives 5 to 8, while children(0), for NJB,
// includes 4 but none of those four.
std::vector<int> MainMenuModel::children(int parent) const
{
    std::vector<int> result;
    // Scanning from the start lets parent -1 work without a special case, and rising indexes keep
    // the result in menu order.
    for (int i = 0; i < int(m_items.size()); ++i)
        if (m_items[i].parent == parent)
            result.push_back(i);
    // Empty for an item that is not a sub-menu and for an index past the end. A sub-menu gives at
    // least one item, as the static_assert requires.
    return result;
}

} // namespace tvx::frame
