INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBGoods', 2, 1, 0);
