-- Query windows built from rows: their modules, report SQL (one %s for the condition), grid
-- columns and filter fields. The report SQL reads a derived table named a, so that every
-- column a condition names (the panel's, a drill-down key, a time preset's date field) is a
-- plain column of it on both servers.

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00070101', 'frmQryCWExpenseTotal', 'Other-Expense Bill  summary', 1, '0007'),
('00070102', 'frmQryCWExpenseDetail', 'Other-Expense Bill  list', 1, '0007'),
('00080101', 'frmQryClientLevel', 'Client level analysis', 1, '0008');

INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SQLQryCWExpenseTotal', 'Other-Expense Bill  summary', 'Query', 1,
 'SELECT a.* FROM (SELECT m.OrderNo, m.OrderDate, m.RePayName AS AccSubjectName, m.DepartmentName, m.EmployeeName, m.Operator, m.CheckFlag, m.Memo, m.Amount FROM CWExpense m) a WHERE (%s) ORDER BY a.OrderDate, a.OrderNo'),
('SQLQryCWExpenseDetail', 'Other-Expense Bill  list', 'Query', 1,
 'SELECT a.* FROM (SELECT m.OrderNo, m.OrderDate, m.RePayName AS AccSubjectName, m.DepartmentName, m.EmployeeName, m.Operator, m.CheckFlag, d.SerialNo, d.ExpenseCode, d.ExpenseName, d.Amount, d.Memo FROM CWExpense m JOIN CWExpenseDetail d ON d.OrderNo = m.OrderNo) a WHERE (%s) ORDER BY a.OrderDate, a.OrderNo, a.SerialNo'),
('SQLQryClientLevel', 'Client level analysis', 'Query', 1,
 'SELECT a.* FROM (SELECT l.LevelName, COUNT(c.ClientNo) AS Qty FROM JBClientLevel l LEFT JOIN JBClient c ON c.ClientLevelNo = l.ClientLevelNo GROUP BY l.ClientLevelNo, l.LevelName) a WHERE (%s) ORDER BY a.LevelName');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SQLQryCWExpenseTotal', 1, 'OrderNo', 'Bill No.', 120, 1, 1, 0, 1),
('SQLQryCWExpenseTotal', 2, 'OrderDate', 'Date', 90, 1, 1, 0, 0),
('SQLQryCWExpenseTotal', 3, 'AccSubjectName', 'Payable Acccount', 120, 1, 1, 0, 0),
('SQLQryCWExpenseTotal', 4, 'Amount', 'Amount', 90, 1, 1, 0, 0),
('SQLQryCWExpenseTotal', 5, 'DepartmentName', 'Department', 100, 1, 1, 0, 0),
('SQLQryCWExpenseTotal', 6, 'EmployeeName', 'Handler', 80, 1, 1, 0, 0),
('SQLQryCWExpenseTotal', 7, 'Operator', 'Operator', 80, 1, 1, 0, 0),
('SQLQryCWExpenseTotal', 8, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SQLQryCWExpenseDetail', 1, 'OrderNo', 'Bill No.', 120, 1, 1, 0, 1),
('SQLQryCWExpenseDetail', 2, 'OrderDate', 'Date', 90, 1, 1, 0, 0),
('SQLQryCWExpenseDetail', 3, 'AccSubjectName', 'Payable Acccount', 120, 1, 1, 0, 0),
('SQLQryCWExpenseDetail', 4, 'ExpenseCode', 'Code', 80, 1, 1, 0, 0),
('SQLQryCWExpenseDetail', 5, 'ExpenseName', 'Expense', 150, 1, 1, 0, 0),
('SQLQryCWExpenseDetail', 6, 'Amount', 'Amount', 90, 1, 1, 0, 0),
('SQLQryCWExpenseDetail', 7, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SQLQryClientLevel', 1, 'LevelName', 'Client Level', 150, 1, 1, 0, 1),
('SQLQryClientLevel', 2, 'Qty', 'Clients', 90, 1, 1, 0, 0);

UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
 WHERE DataNo IN ('SQLQryCWExpenseTotal', 'SQLQryCWExpenseDetail', 'SQLQryClientLevel');

-- TypeValue 2 marks the date fields the time presets set while the quick panel is hidden.
INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES
('frmQryCWExpenseTotal', 'OrderDate', 'Date', 3, 2, 0),
('frmQryCWExpenseTotal', 'OrderNo', 'Bill No.', 1, 1, 0),
('frmQryCWExpenseTotal', 'AccSubjectName', 'Payable Acccount', 1, 1, 0),
('frmQryCWExpenseTotal', 'Amount', 'Amount', 2, 1, 0),
('frmQryCWExpenseDetail', 'OrderDate', 'Date', 3, 2, 0),
('frmQryCWExpenseDetail', 'a.OrderNo', 'Bill No.', 1, 1, 0),
('frmQryCWExpenseDetail', 'AccSubjectName', 'Payable Acccount', 1, 1, 0),
('frmQryCWExpenseDetail', 'ExpenseName', 'Expense', 1, 1, 0),
('frmQryCWExpenseDetail', 'Amount', 'Amount', 2, 1, 0);

-- The handheld print server and the mobile clients' settings (rights are granted on these).
INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00100201', 'frmPDAPrint2', 'PDA Print', 1, '0010'),
('00100202', 'frmMobileSet', 'Mobile Paramters', 1, '0010');

-- The mobile clients' defaults are settings, kept when a book is cleared.
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('MB_SysSet', 0, 1, 1);
INSERT INTO MB_SysSet (AddGoodsCount, RptLines, Chart3D, ChartQuantityTotal, ChartBar, ChartMonth)
VALUES (10, 20, '0', '0', '1', '0');
