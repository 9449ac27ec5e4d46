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
 'SELECT a.* FROM CWInComeDetail a WHERE (%s) ORDER BY a.SerialNo');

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
('SQLCWIncomeDetail', 5, 'Memo', 'Memo', 150, 0, 1, 0, 0);

UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
 WHERE DataNo IN ('SQLCWExpense', 'SQLCWExpenseDetail', 'SQLCWIncome', 'SQLCWIncomeDetail');
