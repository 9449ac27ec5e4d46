INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CKCurrStore', 5, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CKCurrStoreCS', 5, 0, 0);
