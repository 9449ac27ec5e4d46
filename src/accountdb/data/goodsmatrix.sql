-- Modules of the colour x size summaries and the stored query of the in-and-out list. The
-- list takes named parameters besides its condition; an empty (or null) warehouse, goods
-- type, goods, colour or size text keeps every row.

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00090040', 'frmQryCKCurrStoreCS', 'Current stock list(Color&Size)', 1, '0009'),
('00090041', 'frmQryGoodsJHCS', 'Goods purchase summary(Color&Size)', 1, '0009'),
('00090042', 'frmQryGoodsSaleCS', 'Goods sales summary(Color&Size)', 1, '0009'),
('00090043', 'frmQryCKSalesHP', 'Warehouse sales summary 2', 1, '0009'),
('00090044', 'frmQryCKCSStoreList', 'Warehouse in-and-out summary(Color&Size)', 1, '0009');

INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SQLQryCKCSStoreList', 'Warehouse in-and-out summary(Color&Size)', 'Report', 1,
 'SELECT g.GoodsCode, g.GoodsName, g.BaseUnit, c.ColorName, s.SizeName, w.StoreName,
  SUM(CASE WHEN m.OrderDate < :BeginDate THEN m.InQty - m.OutQty ELSE 0 END) AS StockQty_S,
  SUM(CASE WHEN m.OrderDate >= :BeginDate THEN m.InQty ELSE 0 END) AS InQty,
  SUM(CASE WHEN m.OrderDate >= :BeginDate THEN m.OutQty ELSE 0 END) AS OutQty,
  SUM(m.InQty - m.OutQty) AS StockQty_E
 FROM v_CKCSInOut m
 JOIN JBGoods g ON g.GoodsNo = m.GoodsNo
 JOIN JBColor c ON c.ColorNo = m.ColorNo
 JOIN JBSize s ON s.SizeNo = m.SizeNo
 JOIN JBStore w ON w.StoreNo = m.StoreNo
 LEFT JOIN JBGoodsType f ON f.GoodsTypeNo = g.GoodsTypeNo
 WHERE (%s) AND m.OrderDate <= :EndDate
   AND (COALESCE(:StoreNo, '''') = '''' OR m.StoreNo = :StoreNo)
   AND (COALESCE(:GoodsTypeCode, '''') = '''' OR f.AutoCode LIKE :GoodsTypeCode || ''%'')
   AND g.GoodsCode LIKE ''%'' || COALESCE(:GoodsCode, '''') || ''%''
   AND g.GoodsName LIKE ''%'' || COALESCE(:GoodsName, '''') || ''%''
   AND c.ColorName LIKE ''%'' || COALESCE(:ColorName, '''') || ''%''
   AND s.SizeName LIKE ''%'' || COALESCE(:SizeName, '''') || ''%''
 GROUP BY g.GoodsNo, g.GoodsCode, g.GoodsName, g.BaseUnit, m.ColorNo, c.ColorName, m.SizeNo, s.SizeName, m.StoreNo, w.StoreName
 ORDER BY g.GoodsCode, c.ColorName, s.SizeName, w.StoreName');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SQLQryCKCSStoreList', 1, 'GoodsCode', 'Goods Code', 100, 1, 1, 1, 0),
('SQLQryCKCSStoreList', 2, 'GoodsName', 'Goods Name', 160, 1, 1, 0, 0),
('SQLQryCKCSStoreList', 3, 'BaseUnit', 'Unit', 50, 1, 1, 0, 0),
('SQLQryCKCSStoreList', 4, 'ColorName', 'Color', 80, 1, 1, 0, 0),
('SQLQryCKCSStoreList', 5, 'SizeName', 'Size', 70, 1, 1, 0, 0),
('SQLQryCKCSStoreList', 6, 'StoreName', 'Warehouse', 100, 1, 1, 0, 0),
('SQLQryCKCSStoreList', 7, 'StockQty_S', 'Beginning Qty', 80, 1, 1, 0, 0),
('SQLQryCKCSStoreList', 8, 'InQty', 'In Qty', 70, 1, 1, 0, 0),
('SQLQryCKCSStoreList', 9, 'OutQty', 'Out Qty', 70, 1, 1, 0, 0),
('SQLQryCKCSStoreList', 10, 'StockQty_E', 'Ending Qty', 80, 1, 1, 0, 0);

UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
WHERE DataNo = 'SQLQryCKCSStoreList';
