-- Catalogue rows (XTTables) of the system tables and the schema version of the template.
--
-- Clearing empties the tables level by level from 8 down to -3, so a table that refers to
-- another has the higher level:
--    8  colour/size rows of bill lines      3  rights granted, operation log
--    7  bill lines                          2  master records (goods, parties, ...)
--    6  bill headers                        1  lists the master records refer to
--    5  stock                               0  operators, organisation
--   -1, -2  shipped rows that refer to others; -3 the shipped tables they refer to.
-- TType 1 marks basic data (kept with "Save basic data"); SysDefault 1 tables are never emptied.
-- The operation log is kept: clearing must not wipe the record of who did what.

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBBill', -3, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBOrgan', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTUserLog', 3, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTUpgrade', -3, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTTables', -3, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTReport', -3, 0, 1);

INSERT INTO XTUpgrade (UpgradeID, CurrVersion, UpgradeDate, Description)
VALUES (1, 14.01, '2026-12-18 00:00:00', 'Account book of edition 14, first schema.');
-- Each later row carries the statements that bring a book of the row before it to the schema.
INSERT INTO XTUpgrade (UpgradeID, CurrVersion, UpgradeDate, TableSQL, Description)
VALUES (2, 14.02, '2026-12-19 00:00:00',
        'DROP INDEX IF EXISTS IX_JBClothBarcode_BarNo;
CREATE INDEX IX_JBClothBarcode_BarNo ON JBClothBarcode (BarNo) WHERE BarNo IS NOT NULL;',
        'The index of operator barcode numbers leaves the generated barcodes out.');
INSERT INTO XTUpgrade (UpgradeID, CurrVersion, UpgradeDate, Description)
VALUES (3, 14.03, '2026-12-19 00:00:00',
        'The tables of every bill; the upgrade adds the tables and columns a book lacks.');
INSERT INTO XTUpgrade (UpgradeID, CurrVersion, UpgradeDate, Description)
VALUES (4, 14.04, '2026-12-19 00:00:00',
        'The bill windows as modules of the rights, and the fields of the bill pick dialogs'' advanced search.');
INSERT INTO XTUpgrade (UpgradeID, CurrVersion, UpgradeDate, Description)
VALUES (5, 14.05, '2026-12-19 00:00:00',
        'The purchase, sales, stock and finance bill windows and the query windows: their dictionary texts, fields and search fields.');
