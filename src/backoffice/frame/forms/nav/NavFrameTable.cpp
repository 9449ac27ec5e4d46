/*
 * Holds the navigation pages and their tiles as constant data: one array of tiles for a page,
 * gathered in Frames, where a row ties a page class to its icon folder, fallback theme icon and
 * tiles. A tile leads to another page by giving that page's class name in `opens`, and every name
 * used there has a row in Frames. FrameEntries hands out the table in order, and FindFrameEntry
 * resolves one class name. The data never changes and lives as long as the program, so the
 * pointers and spans handed out need no freeing.
 */
#include "backoffice/frame/forms/nav/NavFrameTable.h"

#include <algorithm>

namespace tvx::frame {

namespace {

// Tiles in their declared order, as the position names the icon file: name, large tile, the
// page it opens, the caption of a tile that stands without a menu item.
constexpr TileEntry frmFramSysMsgTiles[] = {
    {"NJB", false, "TfrmFramBaseInfo"},
    {"acXTUseraa", true, "", "Data compilation"},
    {"nqt", false, "TfrmFramPOSInfo"},
    {"NKH", false, "TfrmFramKH"},
    {"MobileInternetM1", false, "TfrmframYD"},
    {"acJBJXC", true, "", "Invoicing"},
    {"NJH", false, "TfrmFramJH"},
    {"NXS", false, "TfrmFramXS"},
    {"NCK", false, "TfrmFramCK"},
    {"Nwl", false, "TfrmframWL"},
    {"acJBXTReport", true, "", "System Management and Reporting"},
    {"NCW", false, "TfrmFramCW"},
    {"NReport", false, "TfrmFramReport"},
    {"NSC", false, "TfrmFramSC"},
    {"NXT", false, "TfrmFramXT"},
};

// Four of the thirteen tiles lead to further pages; the others leave `opens` empty and run the
// menu item of their name. N70 is declared again in frmframWLYXTiles, so a tile name alone does
// not identify a tile: the page is needed too.
constexpr TileEntry frmFramBaseInfoTiles[] = {
    {"NJBCompany", false},
    {"NJBSupplier", false},
    {"NJBClient", false},
    {"NJBGoods", false},
    {"NJBStore", false},
    {"N33", false},
    {"N70", false},
    {"OtherData1", true, "TfrmframOrtherBase"},
    {"ypeInfo1", true, "TfrmframType"},
    {"NJBInitStore", true, "TfrmframQC"},
    {"NPinyin", false},
    {"NJBImport", false},
    {"NColorSize", false, "TfrmframYSCM"},
};

// A middle step of a three-step chain: TfrmFramSysMsg opens TfrmFramBaseInfo, its tile OtherData1
// opens this page, and N25 or N49 opens the next one.
constexpr TileEntry frmframOrtherBaseTiles[] = {
    {"NJBAccount", false},
    {"NJBPayKind", false},
    {"NJBPayType", false},
    {"N25", true, "TfrmframQY"},
    {"N71", false},
    {"NJBSetGoodsPrice", false},
    {"NJBOtherInOut", false},
    {"N30", false},
    {"N49", true, "TfrmframFY"},
};

// The end of a chain, reached through N25: neither tile fills in `opens`, so both run menu items.
constexpr TileEntry frmframQYTiles[] = {
    {"NJBEmployee", false},
    {"NJBDepartment", false},
};

// Reached through N49. Its folder in Frames, JBZL/QTZL/FYSRZL, lies below the folder of the page
// that opens it, but that nesting is plain text in the row and nothing derives it.
constexpr TileEntry frmframFYTiles[] = {
    {"NJBExpenseType", false},
    {"NJBExpense", false},
};

// The names are keys into the main menu. Renaming one here without renaming the menu item cuts the
// link; only letter case may differ.
constexpr TileEntry frmframTypeTiles[] = {
    {"NJBGoodsType", false},
    {"NJBBrand", false},
    {"NJBSupplierType", false},
    {"NJBClientType", true},
    {"NJBClientLevel", false},
};

// The large flag and `opens` are independent: the two large tiles here run menu items just as the
// small one does.
constexpr TileEntry frmframQCTiles[] = {
    {"NJBInitStoreOrder", false},
    {"NQryInitStoreTotal", true},
    {"NQryInitStoreDetail", true},
};

// Opened by NColorSize, which is a small tile, so the size of a tile does not tell whether a page
// lies behind it.
constexpr TileEntry frmframYSCMTiles[] = {
    {"N27", false},
    {"N28", false},
    {"NCGroup", false},
    {"NSGroup", false},
};

// Nwxhyk is the only one of the fifteen tiles that opens a page. N75 also stands in
// frmframBBXSDDReportTiles; both tiles bind to the same menu item, so a change to that item
// reaches both pages.
constexpr TileEntry frmFramPOSInfoTiles[] = {
    {"NQTShop", false},
    {"NQTShopTem", false},
    {"NQTEmployee", false},
    {"NQTCahier", false},
    {"NQTSysSet", false},
    {"N69", false},
    {"N56", false},
    {"NQTCards", false},
    {"NQTSaleOrder", false},
    {"NQTCardADD", false},
    {"N75", false},
    {"NQTDayCollate", false},
    {"Nwxhyk", true, "TfrmframWX"},
    {"NQTCashierLog", true},
    {"NQTPointDoscount", true},
};

// The numbers in the names are not in order and should not be sorted: a row's position picks its
// icon, so exchanging N169 and N166 would exchange their pictures.
constexpr TileEntry frmframWXTiles[] = {
    {"N169", false},
    {"N167", false},
    {"N166", false},
    {"N170", true},
};

// NReport opens TfrmFramReport from five pages. It is large here and small on TfrmFramSysMsg,
// because size and picture belong to the row and not to the name.
constexpr TileEntry frmFramJHTiles[] = {
    {"NReport", true, "TfrmFramReport"},
    {"NJHReport", true, "TfrmframJHReport"},
    {"NJHORder", false},
    {"NCKBuyOrder", false},
    {"NJHExpense", false},
    {"NJHPay", false},
};

// The value false is also the default of `large`, so {"N90"} would mean the same. The fields left
// out, `opens` and `keptCaption`, default to empty strings.
constexpr TileEntry frmframJHReportTiles[] = {
    {"N90", false},
    {"N91", false},
    {"N93", false},
    {"N94", false},
    {"N116", false},
    {"N117", false},
    {"N106", false},
    {"N107", false},
    {"N103", false},
    {"N104", false},
};

// The two tiles that open pages stand in the opposite order to those in frmFramJHTiles. Bringing
// the two pages into line would also mean renaming the icon files in the folder XSGL.
constexpr TileEntry frmFramXSTiles[] = {
    {"NXSReport", true, "TfrmframXSReport"},
    {"NReport", true, "TfrmFramReport"},
    {"NXSOrder", false},
    {"NCKSaleORder", false},
    {"NXSExpense", false},
    {"NXSPay", false},
};

// Has the shape of frmframJHReportTiles, ten small tiles, but shares no name with it, and its
// icons come from a folder of its own, XSGL/DJBB.
constexpr TileEntry frmframXSReportTiles[] = {
    {"N97", false},
    {"N98", false},
    {"N100", false},
    {"N101", false},
    {"N119", false},
    {"N120", false},
    {"N112", false},
    {"N113", false},
    {"N109", false},
    {"N110", false},
};

// Three tiles open pages: NCKTakeMaterial, NCKReport and N72. NyscmStore and objectN34 are large
// as well but run menu items.
constexpr TileEntry frmFramCKTiles[] = {
    {"NCKMove", false},
    {"NCKOtherInOut", false},
    {"NCKDepart", false},
    {"NCKTakeMaterial", false, "TfrmframCKLL"},
    {"NCKQryCurrStore", false},
    {"NCKAdirice", false},
    {"NyscmStore", true},
    {"objectN34", true},
    {"NCKLose", false},
    {"NCKSCInStore", false},
    {"NCKCombine", false},
    {"NCKReport", true, "TfrmframCKReport"},
    {"N72", true, "TfrmframPD"},
};

// Opened by NCKTakeMaterial. A row inserted after N17 would move N19 and N21 on by one and so give
// them other icon files; a row added at the end moves nothing.
constexpr TileEntry frmframCKLLTiles[] = {
    {"NSCTakeOrder", false},
    {"NSCTakeReOrder", false},
    {"N16", false},
    {"N17", false},
    {"N19", false},
    {"N21", false},
};

// Opened by N72. An icon file absent from CKGL/PDGL is no error: TileGlyph then falls back on the
// theme icon of the page's row, edit-find.
constexpr TileEntry frmframPDTiles[] = {
    {"NCKCheck", false},
    {"NCKWholeCheck", false},
    {"NCKInputCheck", true},
};

// Sixteen tiles, with no count kept anywhere: the span in Frames takes its length from the array,
// so a new row needs no second change.
constexpr TileEntry frmframCKReportTiles[] = {
    {"N122", false},
    {"N123", false},
    {"N291", false},
    {"N292", false},
    {"N126", false},
    {"N127", false},
    {"N132", false},
    {"N133", false},
    {"N129", false},
    {"N130", false},
    {"N135", false},
    {"N136", false},
    {"N138", false},
    {"N139", false},
    {"N88", true},
    {"N89", true},
};

// The first seven tiles run menu items, and the last two open pages: the bill reports of this area
// and the report centre that other pages open too.
constexpr TileEntry frmFramCWTiles[] = {
    {"NCWExpense", false},
    {"NCWInCome", false},
    {"NCWBank", false},
    {"NCWJHExpense", false},
    {"NCWJhPay", false},
    {"NCWXSExpense", false},
    {"NCWXSPay", false},
    {"NCWReport", true, "TfrmframCWReport"},
    {"NReport", true, "TfrmFramReport"},
};

// The last character of N148l is the letter l and not the digit one. Lookup by name ignores letter
// case only, so the two are different names.
constexpr TileEntry frmframCWReportTiles[] = {
    {"N142", false},
    {"N143", false},
    {"N154", false},
    {"N155", false},
    {"N145", false},
    {"N146", false},
    {"N151", false},
    {"N152", false},
    {"N148l", false},
    {"N149", false},
    {"N157", false},
    {"N158", false},
};

// MRP1 stands between two tiles that open pages and is as large as they are, but its empty `opens`
// makes it run its menu item.
constexpr TileEntry frmFramSCTiles[] = {
    {"NSCMaterail", false},
    {"NSCMaterBack", false},
    {"NSCMRP", false},
    {"NSCMacOrder", false},
    {"NSCMain", true, "TfrmframSCPlan"},
    {"MRP1", true},
    {"NSCReport", true, "TfrmframSCReport"},
};

// Opened by NSCMain. The folder SCGL/SCJH keeps these icons apart from those in SCGL, which is
// needed because both pages name their files by position.
constexpr TileEntry frmframSCPlanTiles[] = {
    {"N9", false},
    {"N12", false},
    {"NSCMainPlanOrder", false},
    {"NSCMpalnChange", true},
};

// Opened by NSCReport; all three tiles run menu items.
constexpr TileEntry frmframSCReportTiles[] = {
    {"j1", false},
    {"N3", false},
    {"N286", true},
};

// NKHReport and NReport open pages, the four tiles before them run menu items.
constexpr TileEntry frmFramKHTiles[] = {
    {"NKHManage", false},
    {"NKHShareClient", false},
    {"NKHMoveClient", false},
    {"NKHBaseData", false},
    {"NKHReport", true, "TfrmframKHReport"},
    {"NReport", true, "TfrmFramReport"},
};

// Opened by NKHReport. The two large tiles come last, so a row added behind them leaves the icons
// of all ten as they are.
constexpr TileEntry frmframKHReportTiles[] = {
    {"N280", false},
    {"N299", false},
    {"N304", false},
    {"N305", false},
    {"N300", false},
    {"N309", false},
    {"N307", false},
    {"N308", false},
    {"N302", true},
    {"N303", true},
};

// The first eleven tiles each open a statistics page, and the last six run menu items. This page
// is opened from five others, yet none of the pages below it leads back, so following `opens`
// always comes to an end.
constexpr TileEntry frmFramReportTiles[] = {
    {"NReportJH", false, "TfrmframBBCGReport"},
    {"NXSOrderTotal", false, "TfrmframBBXSDDReport"},
    {"NReportXS", false, "TfrmframBBXSReport"},
    {"NReportCK", false, "TfrmframBBCKReport"},
    {"NReportXSProft", false, "TfrmframBBXSMLReport"},
    {"NReportPrice", false, "TfrmframBBJGReport"},
    {"NReportFinish", false, "TfrmframBBDDReport"},
    {"NReportCWIO", false, "TfrmframBBSZReport"},
    {"NReportCW", false, "TfrmframBBYSYFReport"},
    {"NReportSC", false, "TfrmframBBSCReport"},
    {"NReportQT", false, "TfrmframBBQTReport"},
    {"NReportBankTotal", false},
    {"NReportBankDetail", false},
    {"NReportMonthXS", false},
    {"NReportStopXS", false},
    {"NReportNewSale", false},
    {"NOrderAllMsg", false},
};

// The first of the eleven pages below the report centre. Large tiles may stand anywhere in a list,
// as N37 does here in the middle.
constexpr TileEntry frmframBBCGReportTiles[] = {
    {"N172", false},
    {"N173", false},
    {"N175", false},
    {"N37", true},
    {"N176", false},
    {"N178", false},
    {"N179", false},
    {"N183", false},
    {"N181", true},
};

// N75 is the tile name shared with frmFramPOSInfoTiles. Each page gives it the icon of its own
// folder and position.
constexpr TileEntry frmframBBXSDDReportTiles[] = {
    {"N74", false},
    {"N75", false},
    {"N77", false},
    {"N80", true},
    {"N78", false},
};

// Three of the eleven tiles are large: N36, N193 and N29.
constexpr TileEntry frmframBBXSReportTiles[] = {
    {"N203", false},
    {"N184", false},
    {"N185", false},
    {"N36", true},
    {"N187", false},
    {"N188", false},
    {"N193", true},
    {"N191", false},
    {"N195", false},
    {"N190", false},
    {"N29", true},
};

// Opened by NReportCK, while frmframCKReportTiles belongs to a different page, opened from
// TfrmFramCK. The two share no tile.
constexpr TileEntry frmframBBCKReportTiles[] = {
    {"N199", false},
    {"N202", false},
    {"N214", false},
    {"N35", true},
    {"N215", false},
    {"N14", false},
    {"N23", false},
};

// Opened by NReportXSProft; only the last tile is large.
constexpr TileEntry frmframBBXSMLReportTiles[] = {
    {"N211", false},
    {"N221", false},
    {"N212", false},
    {"N213", true},
};

// Opened by NReportPrice; both tiles run menu items.
constexpr TileEntry frmframBBJGReportTiles[] = {
    {"N255", false},
    {"N256", false},
};

// Opened by NReportFinish. N81 sits before N248, so taking it out would move the icon of N248 as
// well.
constexpr TileEntry frmframBBDDReportTiles[] = {
    {"N244", false},
    {"N245", false},
    {"N247", false},
    {"N81", true},
    {"N248", false},
};

// Opened by NReportCWIO; four small tiles that run menu items.
constexpr TileEntry frmframBBSZReportTiles[] = {
    {"N4", false},
    {"N5", false},
    {"N7", false},
    {"N8", false},
};

// Opened by NReportCW; N197, the one large tile, closes the list.
constexpr TileEntry frmframBBYSYFReportTiles[] = {
    {"N206", false},
    {"N207", false},
    {"N253", false},
    {"N208", false},
    {"N252", false},
    {"N209", false},
    {"N197", true},
};

// acJBTile1Item1 has no kept caption, unlike the tiles with similar names on TfrmFramSysMsg, so it
// depends on a menu item of that name.
constexpr TileEntry frmframBBSCReportTiles[] = {
    {"acJBTile1Item1", false},
    {"N285", false},
    {"N288", false},
    {"N294", false},
    {"N295", false},
    {"N289", true},
};

// Opened by NReportQT. N262 stands after N263 and N271 before N273 would be a reordering: the rows
// keep their declared places for the sake of the icons.
constexpr TileEntry frmframBBQTReportTiles[] = {
    {"N52", false},
    {"N115", false},
    {"N259", false},
    {"N260", false},
    {"N263", true},
    {"N262", true},
    {"N274", true},
    {"N265", false},
    {"N266", false},
    {"N268", false},
    {"N269", false},
    {"N273", false},
    {"N271", true},
    {"N272", true},
};

// No tile here opens a page. N68 is also declared in frmframWLYXTiles and binds to the same menu
// item there.
constexpr TileEntry frmFramXTTiles[] = {
    {"acXTUserTile1Item9", true},
    {"NXTUser", false},
    {"NXTChangePSW", false},
    {"NXTChangeUeser", false},
    {"NXTChangeAccount", false},
    {"NXTAccountOptions", false},
    {"NXTSetColumns", false},
    {"NXTClearData", false},
    {"N54", false},
    {"N53", false},
    {"NXTBackUp", false},
    {"NXTRestore", false},
    {"N68", false},
    {"N200", true},
    {"NXTLog", true},
};

// Ndxqf and client1 open pages; PDAPrint1 between them runs its menu item.
constexpr TileEntry frmframYDTiles[] = {
    {"Ndxqf", true, "TfrmframDXQF"},
    {"PDAPrint1", false},
    {"client1", false, "TfrmframSJKHD"},
};

// Opened by Ndxqf; two large tiles, then two small ones.
constexpr TileEntry frmframDXQFTiles[] = {
    {"N48", true},
    {"N50", true},
    {"N42", false},
    {"N47", false},
};

// Opened by client1. It is the only page whose tiles are all large.
constexpr TileEntry frmframSJKHDTiles[] = {
    {"Supplierpurchasesummary1", true},
    {"Salessummary1", true},
    {"MobileParameters1", true},
};

// N61 opens TfrmframWLYX; N63 runs its menu item.
constexpr TileEntry frmframWLTiles[] = {
    {"N61", true, "TfrmframWLYX"},
    {"N63", false},
};

// N68 and N70 repeat names from TfrmFramXT and TfrmFramBaseInfo, so the same menu items can be run
// from here.
constexpr TileEntry frmframWLYXTiles[] = {
    {"N64", false},
    {"N66", false},
    {"N65", true},
    {"N68", false},
    {"N70", false},
};

// Seven tiles that all run menu items; none opens a page.
constexpr TileEntry frmframFZGJTiles[] = {
    {"N95", false},
    {"NFZAffic", false},
    {"NFZMemory", false},
    {"N55", false},
    {"NFZOA", true},
    {"NOASend", false},
    {"OA3", false},
};

// The class name is the key, and its spelling varies between TfrmFram and Tfrmfram, so a tile's
// `opens` has to copy it letter for letter. Example: tile NJH names TfrmFramJH, whose row gives
// the folder CGGL and the fallback icon document-new. The tile arrays stand above because the
// spans point at them.
constexpr FrameEntry Frames[] = {
    {"TfrmFramSysMsg", "workbench", "ZDH", "go-home", frmFramSysMsgTiles},
    {"TfrmFramBaseInfo", "basic data", "JBZL", "x-office-address-book", frmFramBaseInfoTiles},
    {"TfrmframOrtherBase", "other basic data", "JBZL/QTZL", "x-office-address-book", frmframOrtherBaseTiles},
    {"TfrmframQY", "company data", "JBZL/QTZL/QYZL", "system-users", frmframQYTiles},
    {"TfrmframFY", "expense and income items", "JBZL/QTZL/FYSRZL", "x-office-spreadsheet", frmframFYTiles},
    {"TfrmframType", "type data", "JBZL/LBZL", "format-justify-left", frmframTypeTiles},
    {"TfrmframQC", "beginning stock", "JBZL/QCKCSPLR", "package-x-generic", frmframQCTiles},
    {"TfrmframYSCM", "colours and sizes", "JBZL/YSCMZL", "preferences-desktop-theme", frmframYSCMTiles},
    {"TfrmFramPOSInfo", "front desk", "QTGL", "computer", frmFramPOSInfoTiles},
    {"TfrmframWX", "messenger member cards and coupons", "QTGL/WXHYKYHQ", "mail-message-new", frmframWXTiles},
    {"TfrmFramJH", "purchase", "CGGL", "document-new", frmFramJHTiles},
    {"TfrmframJHReport", "purchase bill reports", "CGGL/DJBB", "x-office-document", frmframJHReportTiles},
    {"TfrmFramXS", "sales", "XSGL", "document-send", frmFramXSTiles},
    {"TfrmframXSReport", "sales bill reports", "XSGL/DJBB", "x-office-document", frmframXSReportTiles},
    {"TfrmFramCK", "stock", "CKGL", "package-x-generic", frmFramCKTiles},
    {"TfrmframCKLL", "material taking and returning", "CKGL/LLTLD", "edit-paste", frmframCKLLTiles},
    {"TfrmframPD", "stocktaking", "CKGL/PDGL", "edit-find", frmframPDTiles},
    {"TfrmframCKReport", "stock bill reports", "CKGL/DJBB", "x-office-document", frmframCKReportTiles},
    {"TfrmFramCW", "finance", "CWGL", "accessories-calculator", frmFramCWTiles},
    {"TfrmframCWReport", "finance bill reports", "CWGL/DJBB", "x-office-document", frmframCWReportTiles},
    {"TfrmFramSC", "production", "SCGL", "applications-engineering", frmFramSCTiles},
    {"TfrmframSCPlan", "production plans", "SCGL/SCJH", "x-office-calendar", frmframSCPlanTiles},
    {"TfrmframSCReport", "production bill reports", "SCGL/DJBB", "x-office-document", frmframSCReportTiles},
    {"TfrmFramKH", "customer relations", "KHGL", "system-users", frmFramKHTiles},
    {"TfrmframKHReport", "customer analyses", "KHGL/DJBB", "x-office-document", frmframKHReportTiles},
    {"TfrmFramReport", "report centre", "BBZX", "x-office-spreadsheet", frmFramReportTiles},
    {"TfrmframBBCGReport", "purchase statistics", "BBZX/CGBBTJ", "x-office-spreadsheet", frmframBBCGReportTiles},
    {"TfrmframBBXSDDReport", "sales order statistics", "BBZX/XSDDTJ", "x-office-spreadsheet", frmframBBXSDDReportTiles},
    {"TfrmframBBXSReport", "sales statistics", "BBZX/XSBBTJ", "x-office-spreadsheet", frmframBBXSReportTiles},
    {"TfrmframBBCKReport", "warehouse statistics", "BBZX/CKBBTJ", "x-office-spreadsheet", frmframBBCKReportTiles},
    {"TfrmframBBXSMLReport", "sales gross profit", "BBZX/XSMLTJ", "x-office-spreadsheet", frmframBBXSMLReportTiles},
    {"TfrmframBBJGReport", "price analysis", "BBZX/JGGZFX", "x-office-spreadsheet", frmframBBJGReportTiles},
    {"TfrmframBBDDReport", "order completion", "BBZX/DDWCQKTJ", "x-office-spreadsheet", frmframBBDDReportTiles},
    {"TfrmframBBSZReport", "income and expense statistics", "BBZX/SZBBTJ", "x-office-spreadsheet", frmframBBSZReportTiles},
    {"TfrmframBBYSYFReport", "payables and receivables", "BBZX/YSYFZTJ", "x-office-spreadsheet", frmframBBYSYFReportTiles},
    {"TfrmframBBSCReport", "production statistics", "BBZX/SCBBTJ", "x-office-spreadsheet", frmframBBSCReportTiles},
    {"TfrmframBBQTReport", "front-desk sales statistics", "BBZX/QTPOSXSTJ", "x-office-spreadsheet", frmframBBQTReportTiles},
    {"TfrmFramXT", "system management", "XTGL", "preferences-system", frmFramXTTiles},
    {"TfrmframYD", "mobile internet office", "YDHLWBG", "pda", frmframYDTiles},
    {"TfrmframDXQF", "text-message sending", "YDHLWBG/DXQF", "mail-send", frmframDXQFTiles},
    {"TfrmframSJKHD", "mobile client", "YDHLWBG/SJKHD", "pda", frmframSJKHDTiles},
    {"TfrmframWL", "network marketing", "WLYX", "applications-internet", frmframWLTiles},
    {"TfrmframWLYX", "messenger marketing", "WLYX/WXYX", "mail-message-new", frmframWLYXTiles},
    {"TfrmframFZGJ", "other tools", "FZGJ", "applications-utilities", frmframFZGJTiles},
};

} // namespace

std::span<const FrameEntry> FrameEntries() { return Frames; }

// Goes through the rows in order with letter case counting: "TfrmframQY" is found, "TfrmFramQY" is
// not.
const FrameEntry *FindFrameEntry(const QString &className)
{
    const auto *it = std::find_if(std::begin(Frames), std::end(Frames), [&](const FrameEntry &entry) {
        return className == QLatin1String(entry.className);
    });
    // A hit points into Frames itself, so the caller must not delete it.
    return it == std::end(Frames) ? nullptr : it;
}

} // namespace tvx::frame
