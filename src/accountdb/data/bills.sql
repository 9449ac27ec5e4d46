-- Catalogue rows of the bill tables and one numbering series per bill header table ("MrpCal"
-- numbers the demand calculation runs). Prefixes are unique, so numbers of different series
-- never look alike.

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CKJHCheck', 6, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CKJHCheckDetail', 7, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CKXSCheck', 6, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CKXSCheckDetail', 7, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CKJHCheckDetailCS', 8, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('CKXSCheckDetailCS', 8, 0, 0);

INSERT INTO JBBill (BillName, PreNo) VALUES ('JHOrder', 'PO');
INSERT INTO JBBill (BillName, PreNo) VALUES ('JHReOrder', 'PR');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKJHCheck', 'JH');
INSERT INTO JBBill (BillName, PreNo) VALUES ('JHExpense', 'JE');
INSERT INTO JBBill (BillName, PreNo) VALUES ('JHPay', 'PY');
INSERT INTO JBBill (BillName, PreNo) VALUES ('XSOrder', 'SO');
INSERT INTO JBBill (BillName, PreNo) VALUES ('XSReOrder', 'SR');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKXSCheck', 'XS');
INSERT INTO JBBill (BillName, PreNo) VALUES ('XSExpens', 'XE');
INSERT INTO JBBill (BillName, PreNo) VALUES ('XSReceive', 'RC');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKMove', 'TR');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKOtherInOut', 'OI');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKCombine', 'AS');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKDepart', 'SP');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKInitStore', 'OS');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKLose', 'LS');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKCheck', 'ST');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKWholeCheck', 'WC');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKSaveCheck', 'CI');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CKAdjustPc', 'AP');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CWExpense', 'EX');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CWInCome', 'IC');
INSERT INTO JBBill (BillName, PreNo) VALUES ('CWBank', 'BK');
INSERT INTO JBBill (BillName, PreNo) VALUES ('SCMPlan', 'MP');
INSERT INTO JBBill (BillName, PreNo) VALUES ('SCManuOrder', 'MO');
INSERT INTO JBBill (BillName, PreNo) VALUES ('SCTakeMaterial', 'TM');
INSERT INTO JBBill (BillName, PreNo) VALUES ('SCReturnMaterial', 'RM');
INSERT INTO JBBill (BillName, PreNo) VALUES ('SCInStoreOrder', 'FG');
INSERT INTO JBBill (BillName, PreNo) VALUES ('MrpCal', 'MR');
