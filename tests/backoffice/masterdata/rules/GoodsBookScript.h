#pragma once

// A book with colours, sizes, their groups, two warehouses and goods in colours and sizes,
// shared by the rule and window tests of barcodes, labels, photos and the colour x size
// summaries.

namespace tvx::test {

// Colours 002 Red (01), 003 Blue (02), 004 Black (03; in no group). Sizes 002 "38" (Memo 2),
// 003 "40" (Memo 3), 004 "36" (Memo 1); Non-Size keeps Memo empty, so it comes first.
// Groups: colour group C1 = Red, Blue; size group S1 = 38, 40; size group S2 = 36.
// Goods: G1 A100 (barcode A100, colours and sizes, BarcodeType 1), G2 B200 (no barcode,
// colours only, size group "001"), G3 C300 (no colours, no sizes), G4 D400 (size group S2).
inline const char *const GoodsBookScript =
    "INSERT INTO JBColor (ColorNo, ColorCode, ColorName) VALUES ('002', '01', 'Red'), ('003', '02', 'Blue'), ('004', '03', 'Black');"
    "INSERT INTO JBSize (SizeNo, SizeCode, SizeName, Memo) VALUES ('002', '38', '38', '2'), ('003', '40', '40', '3'), ('004', '36', '36', '1');"
    "INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('C1', 'Basic colours');"
    "INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('C1', '002'), ('C1', '003');"
    "INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES ('S1', 'Shoes'), ('S2', 'Kids');"
    "INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES ('S1', '002'), ('S1', '003'), ('S2', '004');"
    "INSERT INTO JBGoodsType (GoodsTypeNo, GoodsTypeCode, GoodsTypeName, ParentNo, AutoCode) VALUES "
    "('T1', '001', 'Shoes', '0', 'T1000001'), ('T2', '002', 'Coats', '0', 'T1000002');"
    "INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, GoodsTypeNo, BarCode, BarcodeType, CSOptions, CGroupNo, SGroupNo, "
    "BaseUnit, BRefPrice, SRefPrice, Clolor, StopFlag) VALUES "
    "('G1', 'A100', 'Runner', 'T1', 'A100', 1, 3, 'C1', 'S1', 'pair', 60, 128.5, 'Leather', 0),"
    "('G2', 'B200', 'Scarf', 'T2', '', 2, 1, 'C1', '001', 'pc', 10, 20, NULL, 0),"
    "('G3', 'C300', 'Belt', 'T2', 'C300X', 1, 0, '001', '001', 'pc', 5, 9, NULL, 0),"
    "('G4', 'D400', 'Kids runner', 'T1', 'D400', 1, 2, '001', 'S2', 'pair', 30, 50, NULL, 0);"
    "INSERT INTO JBStore (StoreNo, StoreCode, StoreName) VALUES ('W1', '001', 'Main'), ('W2', '002', 'Shop')";

} // namespace tvx::test
