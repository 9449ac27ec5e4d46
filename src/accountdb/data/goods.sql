INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES
('JBGoods', 2, 1, 0),
('JBGoodsCombine', 3, 1, 0),
('JBGoodsBarCode', 3, 1, 0);
