INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES
('JBGoods', 2, 1, 0),
('JBGoodsCombine', 3, 1, 0),
('JBGoodsBarCode', 3, 1, 0);

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00010034', 'frmGoodsInfo', 'Goods', 1, '0001');

-- Every goods column with its type's name and tree path, and the brand's name; the goods
-- editor opens its record through the same text.
INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SQLGoods', 'Goods', 'Basic Data', 1,
 'SELECT a.*, t.GoodsTypeName, t.AutoCode, b.BrandName FROM JBGoods a LEFT JOIN JBGoodsType t ON t.GoodsTypeNo = a.GoodsTypeNo LEFT JOIN JBBrand b ON b.BrandNo = a.BrandNo WHERE (%s)');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SQLGoods', 1, 'GoodsNo', 'Goods No', 80, 1, 0, 1, 1),
('SQLGoods', 2, 'GoodsCode', 'Code', 90, 1, 1, 0, 0),
('SQLGoods', 3, 'GoodsName', 'Name', 150, 1, 1, 0, 0),
('SQLGoods', 4, 'GoodsTypeName', 'Goods Type', 100, 1, 1, 0, 0),
('SQLGoods', 5, 'BrandName', 'Brand', 90, 1, 1, 0, 0),
('SQLGoods', 6, 'BarCode', 'Bar Code', 110, 1, 1, 0, 0),
('SQLGoods', 7, 'Clolor', 'Material', 80, 1, 1, 0, 0),
('SQLGoods', 8, 'BaseUnit', 'Basic Unit', 60, 1, 1, 0, 0),
('SQLGoods', 9, 'BRefPrice', 'Standard purchase price', 90, 1, 1, 0, 0),
('SQLGoods', 10, 'SRefPrice', 'Standard selling price', 90, 1, 1, 0, 0),
('SQLGoods', 11, 'MemberPrice', 'Member Price', 80, 1, 1, 0, 0),
('SQLGoods', 12, 'CostPrice', 'Cost Price', 80, 1, 1, 0, 0),
('SQLGoods', 13, 'StopFlag', 'Not used', 60, 1, 1, 0, 0),
('SQLGoods', 14, 'Memo', 'Memo', 150, 1, 1, 0, 0);

-- The user-defined columns start as the designer's.
UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
WHERE DataNo = 'SQLGoods';

INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES
('frmGoodsInfo', 'a.GoodsCode', 'Code', 1, 1, 0),
('frmGoodsInfo', 'a.GoodsName', 'Name', 1, 1, 0),
('frmGoodsInfo', 'a.BarCode', 'Bar Code', 1, 1, 0),
('frmGoodsInfo', 'a.Memo', 'Memo', 1, 1, 0),
('frmGoodsInfo', 'COALESCE(a.StopFlag, 0)', 'Not used', 6, 1, 0);
