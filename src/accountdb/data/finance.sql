-- Catalogue rows, shipped rows, modules and data dictionary of the finance lists. The
-- dictionary texts follow the rules stated in masterdata.sql.
--
-- The account subjects are a shipped table: clearing keeps them, because the default
-- settlement accounts it writes back refer to the cash and bank subjects.

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBAccountObj', -3, 1, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBAccountDetail', 2, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBExpenseType', 1, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBExpense', 2, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBSTInOutType', 1, 1, 0);

INSERT INTO JBAccountObj (TypeNo, TypeCode, TypeName, ParentNo, AutoCode, Memo, SysFlag) VALUES
('21120001', '001', '资产', '0', '21120001', NULL, 1),
('21120002', '002', '负债', '0', '21120002', NULL, 1),
('21120003', '003', '所有者权益', '0', '21120003', NULL, 1),
('21120004', '004', '成本', '0', '21120004', NULL, 1),
('21120005', '005', '损益', '0', '21120005', NULL, 1),
('21120014', '014', '货币资金', '21120001', '2112000121120014', NULL, 1),
('21120015', '015', '现金', '21120014', '211200012112001421120015', NULL, 1),
('21120016', '016', '银行存款', '21120014', '211200012112001421120016', NULL, 1);

-- The names keep their trailing blank, as clearing writes them back.
INSERT INTO JBAccountDetail (AccSubjectNo, AccSubjectCode, AccSubjectName, TypeNo, BeginAmount, Amount, SysFlag) VALUES
('001', '001', 'Cash ', '21120015', 0, 0, 1),
('002', '002', 'Bank Of China ', '21120016', 0, 0, 1);

-- The expense pick dialog takes the first top-level node for income, the second for payout.
INSERT INTO JBExpenseType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) VALUES
('10001', '001', 'Income ', '0', '10001'),
('10002', '002', 'Payout ', '0', '10002');

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00010011', 'frmAccountObj', '会计科目', 1, '0001'),
('00010012', 'frmBalanceType', 'Payment method', 1, '0001'),
('00010013', 'frmRePayTypeInfo', 'Payment Account', 1, '0001'),
('00010014', 'frmExpenseType', 'Expense/Income Type', 1, '0001'),
('00010015', 'frmExpenseInfo', 'Expense/Income ', 1, '0001'),
('00010016', 'frmInOutTypeInFo', 'Other in-and-out warehouse types', 1, '0001');

INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SQLBalanceType', 'Payment method', 'Basic Data', 1,
 'SELECT a.*, o.TypeName FROM JBAccountDetail a LEFT JOIN JBAccountObj o ON o.TypeNo = a.TypeNo WHERE (%s)'),
('SQLRePayTypeInfo', 'Payment Account', 'Basic Data', 1,
 'SELECT a.*, o.TypeName FROM JBAccountDetail a LEFT JOIN JBAccountObj o ON o.TypeNo = a.TypeNo WHERE (%s)'),
('SQLExpense', 'Expense/Income ', 'Basic Data', 1,
 'SELECT a.*, t.TypeCode, t.TypeName, t.AutoCode FROM JBExpense a LEFT JOIN JBExpenseType t ON t.TypeNo = a.TypeNo WHERE (%s)'),
('SQLSTInOutType', 'Other in-and-out warehouse types', 'Basic Data', 1,
 'SELECT a.*, CASE WHEN a.InOutFlag = 1 THEN ''Out-Warehouse Type'' ELSE ''In-Warehouse Type'' END AS InOutName FROM JBSTInOutType a WHERE (%s)'),
('SQLSelectRePay', 'Choose payment account', 'Choose Data', 1,
 'SELECT a.* FROM JBAccountDetail a WHERE (%s)'),
('SQLSelectExpense', 'Choose Expense/Income', 'Choose Data', 1,
 'SELECT a.*, t.TypeName, t.AutoCode FROM JBExpense a LEFT JOIN JBExpenseType t ON t.TypeNo = a.TypeNo WHERE (%s)');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SQLBalanceType', 1, 'AccSubjectNo', 'Account No', 80, 1, 0, 1, 1),
('SQLBalanceType', 2, 'AccSubjectCode', 'Code', 80, 1, 1, 0, 0),
('SQLBalanceType', 3, 'AccSubjectName', 'Name', 150, 1, 1, 0, 0),
('SQLBalanceType', 4, 'TypeName', 'Type', 100, 1, 1, 0, 0),
('SQLBalanceType', 5, 'SysFlag', 'System', 60, 1, 0, 0, 0),
('SQLRePayTypeInfo', 1, 'AccSubjectNo', 'Account No', 80, 1, 0, 1, 1),
('SQLRePayTypeInfo', 2, 'AccSubjectCode', 'Code', 80, 1, 1, 0, 0),
('SQLRePayTypeInfo', 3, 'AccSubjectName', 'Name', 150, 1, 1, 0, 0),
('SQLRePayTypeInfo', 4, 'TypeName', 'Type', 100, 1, 1, 0, 0),
('SQLRePayTypeInfo', 5, 'BankNo', 'Bank account', 150, 1, 1, 0, 0),
('SQLRePayTypeInfo', 6, 'BeginAmount', 'Opening balance', 100, 1, 1, 0, 0),
('SQLRePayTypeInfo', 7, 'Amount', 'Balance', 100, 1, 1, 0, 0),
('SQLRePayTypeInfo', 8, 'SysFlag', 'System', 60, 1, 0, 0, 0),
('SQLExpense', 1, 'ExpenseNo', 'Expense No', 80, 1, 0, 1, 1),
('SQLExpense', 2, 'ExpenseCode', 'Code', 80, 1, 1, 0, 0),
('SQLExpense', 3, 'ExpenseName', 'Name', 150, 1, 1, 0, 0),
('SQLExpense', 4, 'TypeName', 'Type', 100, 1, 1, 0, 0),
('SQLExpense', 5, 'Memo', 'Memo', 200, 1, 1, 0, 0),
('SQLSTInOutType', 1, 'STInOutTypeNo', 'Type No', 60, 1, 1, 1, 1),
('SQLSTInOutType', 2, 'Name', 'Name', 200, 1, 1, 0, 0),
('SQLSTInOutType', 3, 'InOutName', 'In-and-Out Warehouse Type', 160, 1, 1, 0, 0),
('SQLSTInOutType', 4, 'SysFlag', 'System', 60, 1, 0, 0, 0),
('SQLSelectRePay', 1, 'AccSubjectNo', 'Account No', 80, 1, 0, 1, 1),
('SQLSelectRePay', 2, 'AccSubjectCode', 'Code', 80, 1, 1, 0, 0),
('SQLSelectRePay', 3, 'AccSubjectName', 'Name', 150, 1, 1, 0, 0),
('SQLSelectRePay', 4, 'BankNo', 'Bank account', 150, 1, 1, 0, 0),
('SQLSelectRePay', 5, 'Amount', 'Balance', 100, 1, 1, 0, 0),
('SQLSelectExpense', 1, 'ExpenseNo', 'Expense No', 80, 1, 0, 1, 1),
('SQLSelectExpense', 2, 'ExpenseCode', 'Code', 80, 1, 1, 0, 0),
('SQLSelectExpense', 3, 'ExpenseName', 'Name', 150, 1, 1, 0, 0),
('SQLSelectExpense', 4, 'TypeName', 'Type', 100, 1, 1, 0, 0),
('SQLSelectExpense', 5, 'Memo', 'Memo', 200, 1, 1, 0, 0);

UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
WHERE DataNo IN ('SQLBalanceType', 'SQLRePayTypeInfo', 'SQLExpense', 'SQLSTInOutType', 'SQLSelectRePay',
                 'SQLSelectExpense');

-- TypeValue 25 expense and income type tree.
INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES
('frmBalanceType', 'a.AccSubjectCode', 'Code', 1, 1, 0),
('frmBalanceType', 'a.AccSubjectName', 'Name', 1, 1, 0),
('frmRePayTypeInfo', 'a.AccSubjectCode', 'Code', 1, 1, 0),
('frmRePayTypeInfo', 'a.AccSubjectName', 'Name', 1, 1, 0),
('frmRePayTypeInfo', 'a.BankNo', 'Bank account', 1, 1, 0),
('frmRePayTypeInfo', 'o.TypeName', 'Type', 1, 1, 0),
('frmRePayTypeInfo', 'a.BeginAmount', 'Opening balance', 2, 1, 0),
('frmRePayTypeInfo', 'a.Amount', 'Balance', 2, 1, 0),
('frmExpenseInfo', 'a.ExpenseCode', 'Code', 1, 1, 0),
('frmExpenseInfo', 'a.ExpenseName', 'Name', 1, 1, 0),
('frmExpenseInfo', 't.AutoCode', 'Type', 4, 25, 0),
('frmExpenseInfo', 'a.Memo', 'Memo', 1, 1, 0),
('frmInOutTypeInFo', 'a.Name', 'Name', 1, 1, 0),
('frmInOutTypeInFo', 'a.InOutFlag', 'In-and-Out Warehouse Type', 6, 1, 0);
