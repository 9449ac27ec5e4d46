-- Catalogue rows, modules and data dictionary of the colour/size barcodes, the barcode
-- labels and the goods photos.

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES
('JBClothBarcode', 3, 1, 0),
('JBGoodsPhoto', 3, 1, 0);

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00010040', 'frmSetBarCode', 'User-defined BarCode', 1, '0001'),
('00010041', 'frmPrintBarcode', 'Print Bar  Code', 1, '0001'),
('00010042', 'frmGoodsPhoto', 'Photo management', 1, '0001');

-- The barcode window edits the barcodes operators entered; the generated ones belong to the
-- goods and are rebuilt by its save.
INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SqlSetBarCode', 'User-defined BarCode', 'Report', 1,
 'SELECT a.GoodsNo, b.GoodsCode, b.GoodsName, b.CSOptions, b.CGroupNo, b.SGroupNo, a.ColorNo, c.ColorCode, c.ColorName, a.SizeNo, s.SizeCode, s.SizeName, a.BarCode, a.BarNo FROM JBClothBarcode a JOIN JBGoods b ON b.GoodsNo = a.GoodsNo JOIN JBColor c ON c.ColorNo = a.ColorNo JOIN JBSize s ON s.SizeNo = a.SizeNo WHERE (%s) AND a.BarNo IS NOT NULL ORDER BY a.BarNo'),
('SQLGoodsPhoto', 'Photo management', 'Report', 1,
 'SELECT a.GoodsNo, a.ColorNo, b.GoodsCode, b.GoodsName, c.ColorCode, c.ColorName, a.Picture FROM JBGoodsPhoto a JOIN JBGoods b ON b.GoodsNo = a.GoodsNo JOIN JBColor c ON c.ColorNo = a.ColorNo WHERE (%s) ORDER BY b.GoodsCode, c.ColorCode');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SqlSetBarCode', 1, 'GoodsNo', 'Goods No', 80, 1, 0, 0, 0),
('SqlSetBarCode', 2, 'GoodsCode', 'Goods Code', 100, 0, 1, 1, 0),
('SqlSetBarCode', 3, 'GoodsName', 'Goods Name', 160, 1, 1, 0, 0),
('SqlSetBarCode', 4, 'CSOptions', 'Color/Size', 60, 1, 0, 0, 0),
('SqlSetBarCode', 5, 'CGroupNo', 'Color Group', 60, 1, 0, 0, 0),
('SqlSetBarCode', 6, 'SGroupNo', 'Size Group', 60, 1, 0, 0, 0),
('SqlSetBarCode', 7, 'ColorNo', 'Color No', 60, 1, 0, 0, 0),
('SqlSetBarCode', 8, 'ColorCode', 'Color Code', 70, 1, 1, 0, 0),
('SqlSetBarCode', 9, 'ColorName', 'Color', 90, 0, 1, 0, 0),
('SqlSetBarCode', 10, 'SizeNo', 'Size No', 60, 1, 0, 0, 0),
('SqlSetBarCode', 11, 'SizeCode', 'Size Code', 70, 1, 1, 0, 0),
('SqlSetBarCode', 12, 'SizeName', 'Size', 90, 0, 1, 0, 0),
('SqlSetBarCode', 13, 'BarCode', 'BarCode', 140, 0, 1, 0, 0),
('SqlSetBarCode', 14, 'BarNo', 'No.', 60, 1, 1, 0, 1),
('SQLGoodsPhoto', 1, 'GoodsNo', 'Goods No', 80, 1, 0, 0, 1),
('SQLGoodsPhoto', 2, 'ColorNo', 'Color No', 60, 1, 0, 0, 0),
('SQLGoodsPhoto', 3, 'GoodsCode', 'Goods Code', 100, 1, 1, 0, 0),
('SQLGoodsPhoto', 4, 'GoodsName', 'Goods Name', 160, 1, 1, 0, 0),
('SQLGoodsPhoto', 5, 'ColorCode', 'Color Code', 80, 1, 1, 0, 0),
('SQLGoodsPhoto', 6, 'ColorName', 'Color Name', 100, 1, 1, 0, 0),
('SQLGoodsPhoto', 7, 'Picture', 'Picture', 40, 1, 0, 0, 0);

UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
WHERE DataNo IN ('SqlSetBarCode', 'SQLGoodsPhoto');
