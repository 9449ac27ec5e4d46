-- Catalogue and dictionary rows of the other-expense and other-income bills; their numbering
-- series are among those of every bill.

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CWExpense', 6, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CWExpenseDetail', 7, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CWInCome', 6, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CWInComeDetail', 7, 0, 0);

INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SQLCWExpense', 'Other-Expense Bill', 'Bill', 1, 'SELECT a.* FROM CWExpense a WHERE (%s)'),
('SQLCWExpenseDetail', 'Other-Expense Bill lines', 'Bill', 1,
 'SELECT a.* FROM CWExpenseDetail a WHERE (%s) ORDER BY a.SerialNo'),
('SQLCWIncome', 'Other-Income Bill', 'Bill', 1, 'SELECT a.* FROM CWInCome a WHERE (%s)'),
('SQLCWIncomeDetail', 'Other-Income Bill lines', 'Bill', 1,
 'SELECT a.* FROM CWInComeDetail a WHERE (%s) ORDER BY a.SerialNo'),
('SQLSelectCWExpense', 'Other-Expense Bill list', 'Choose Data', 1,
 'SELECT a.OrderNo, a.OrderDate, a.CheckFlag, a.Operator, a.Memo, a.RePayName, a.DepartmentName, a.EmployeeName, a.Amount FROM CWExpense a WHERE (%s)'),
('SQLSelectCWExpenseDetail', 'Other-Expense Bill list lines', 'Choose Data', 1,
 'SELECT a.OrderNo, a.SerialNo, a.ExpenseCode, a.ExpenseName, a.Amount, a.Memo FROM CWExpenseDetail a WHERE (%s)'),
('SelectSQLCWIncome', 'Other-Income Bill list', 'Choose Data', 1,
 'SELECT a.OrderNo, a.OrderDate, a.CheckFlag, a.Operator, a.Memo, a.RePayName, a.DepartmentName, a.EmployeeName, a.Amount FROM CWInCome a WHERE (%s)'),
('SelectSQLCWIncomeDetail', 'Other-Income Bill list lines', 'Choose Data', 1,
 'SELECT a.OrderNo, a.SerialNo, a.ExpenseCode, a.ExpenseName, a.Amount, a.Memo FROM CWInComeDetail a WHERE (%s)');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SQLCWExpense', 1, 'OrderNo', 'Bill No', 120, 1, 1, 0, 1),
('SQLCWExpense', 2, 'OrderDate', 'Date', 90, 0, 1, 0, 0),
('SQLCWExpense', 3, 'RePayName', 'Payable Acccount', 120, 0, 1, 0, 0),
('SQLCWExpense', 4, 'Amount', 'Amount', 90, 1, 1, 0, 0),
('SQLCWExpenseDetail', 1, 'SerialNo', 'No.', 40, 1, 1, 1, 1),
('SQLCWExpenseDetail', 2, 'ExpenseCode', 'Code', 80, 0, 1, 0, 0),
('SQLCWExpenseDetail', 3, 'ExpenseName', 'Expense', 150, 0, 1, 0, 0),
('SQLCWExpenseDetail', 4, 'Amount', 'Amount', 90, 0, 1, 0, 0),
('SQLCWExpenseDetail', 5, 'Memo', 'Memo', 150, 0, 1, 0, 0),
('SQLCWIncome', 1, 'OrderNo', 'Bill No', 120, 1, 1, 0, 1),
('SQLCWIncome', 2, 'OrderDate', 'Date', 90, 0, 1, 0, 0),
('SQLCWIncome', 3, 'RePayName', 'Gathering account', 120, 0, 1, 0, 0),
('SQLCWIncome', 4, 'Amount', 'Amount', 90, 1, 1, 0, 0),
('SQLCWIncomeDetail', 1, 'SerialNo', 'No.', 40, 1, 1, 1, 1),
('SQLCWIncomeDetail', 2, 'ExpenseCode', 'Code', 80, 0, 1, 0, 0),
('SQLCWIncomeDetail', 3, 'ExpenseName', 'Income', 150, 0, 1, 0, 0),
('SQLCWIncomeDetail', 4, 'Amount', 'Amount', 90, 0, 1, 0, 0),
('SQLCWIncomeDetail', 5, 'Memo', 'Memo', 150, 0, 1, 0, 0),
('SQLSelectCWExpense', 1, 'OrderNo', 'Bill No', 130, 1, 1, 1, 1),
('SQLSelectCWExpense', 2, 'OrderDate', 'Date', 130, 1, 1, 0, 0),
('SQLSelectCWExpense', 3, 'RePayName', 'Payable Acccount', 120, 1, 1, 0, 0),
('SQLSelectCWExpense', 4, 'Amount', 'Amount', 80, 1, 1, 0, 0),
('SQLSelectCWExpense', 5, 'CheckFlag', 'Audited', 80, 1, 1, 0, 0),
('SQLSelectCWExpense', 6, 'Operator', 'Operator', 80, 1, 1, 0, 0),
('SQLSelectCWExpense', 7, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SQLSelectCWExpenseDetail', 1, 'SerialNo', 'Line', 50, 1, 0, 1, 1),
('SQLSelectCWExpenseDetail', 2, 'ExpenseCode', 'Code', 80, 1, 1, 0, 0),
('SQLSelectCWExpenseDetail', 3, 'ExpenseName', 'Expense', 150, 1, 1, 0, 0),
('SQLSelectCWExpenseDetail', 4, 'Amount', 'Amount', 80, 1, 1, 0, 0),
('SelectSQLCWIncome', 1, 'OrderNo', 'Bill No', 130, 1, 1, 1, 1),
('SelectSQLCWIncome', 2, 'OrderDate', 'Date', 130, 1, 1, 0, 0),
('SelectSQLCWIncome', 3, 'RePayName', 'Gathering account', 120, 1, 1, 0, 0),
('SelectSQLCWIncome', 4, 'Amount', 'Amount', 80, 1, 1, 0, 0),
('SelectSQLCWIncome', 5, 'CheckFlag', 'Audited', 80, 1, 1, 0, 0),
('SelectSQLCWIncome', 6, 'Operator', 'Operator', 80, 1, 1, 0, 0),
('SelectSQLCWIncome', 7, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SelectSQLCWIncomeDetail', 1, 'SerialNo', 'Line', 50, 1, 0, 1, 1),
('SelectSQLCWIncomeDetail', 2, 'ExpenseCode', 'Code', 80, 1, 1, 0, 0),
('SelectSQLCWIncomeDetail', 3, 'ExpenseName', 'Income', 150, 1, 1, 0, 0),
('SelectSQLCWIncomeDetail', 4, 'Amount', 'Amount', 80, 1, 1, 0, 0);

UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
 WHERE DataNo IN ('SQLCWExpense', 'SQLCWExpenseDetail', 'SQLCWIncome', 'SQLCWIncomeDetail', 'SQLSelectCWExpense',
                  'SQLSelectCWExpenseDetail', 'SelectSQLCWIncome', 'SelectSQLCWIncomeDetail');

-- The fields of the advanced search of their pick dialogs.
INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES
('frmSelectCWExpense', 'a.OrderNo', 'Bill No', 1, 1, 0),
('frmSelectCWExpense', 'a.OrderDate', 'Date', 3, 1, 0),
('frmSelectCWExpense', 'a.RePayName', 'Payable Acccount', 1, 1, 0),
('frmSelectCWExpense', 'a.Amount', 'Amount', 2, 1, 0),
('frmSelectCWExpense', 'a.Operator', 'Operator', 1, 1, 0),
('frmSelectCWExpense', 'a.Memo', 'Memo', 1, 1, 0),
('frmSelectCWInCome', 'a.OrderNo', 'Bill No', 1, 1, 0),
('frmSelectCWInCome', 'a.OrderDate', 'Date', 3, 1, 0),
('frmSelectCWInCome', 'a.RePayName', 'Gathering account', 1, 1, 0),
('frmSelectCWInCome', 'a.Amount', 'Amount', 2, 1, 0),
('frmSelectCWInCome', 'a.Operator', 'Operator', 1, 1, 0),
('frmSelectCWInCome', 'a.Memo', 'Memo', 1, 1, 0);
