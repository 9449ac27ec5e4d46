-- Catalogue rows of the data dictionary and its four group rows. An entry belongs to a group
-- by its DataType, the group's Name; the group rows themselves have DataType "0".

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTSqlData', -3, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTSqlField', -2, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTFCondition', -3, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTFilterTemp', -3, 0, 1);

INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag) VALUES ('Bill', 'Bill', '0', 1);
INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag) VALUES ('Basic Data', 'Basic Data', '0', 1);
INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag) VALUES ('Report', 'Report', '0', 1);
INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag) VALUES ('Choose Data', 'Choose Data', '0', 1);
