INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBSupplier', 2, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBClient', 2, 1, 0);
