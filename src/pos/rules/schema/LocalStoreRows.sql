-- Rows the local file ships with: the numbering series, one download counter per counter
-- table, and the functions whose keys a cashier may change.
INSERT INTO QTBill (BillName, PreNo, BillDate, BillLine) VALUES ('SaleOrder', 'XS', NULL, 1);
INSERT INTO QTBill (BillName, PreNo, BillDate, BillLine) VALUES ('OnOverOrder', 'JB', NULL, 1);

INSERT INTO DownLog (DownTable, DownLogNo) VALUES ('JBStore', 0);
INSERT INTO DownLog (DownTable, DownLogNo) VALUES ('JBEmployee', 0);
INSERT INTO DownLog (DownTable, DownLogNo) VALUES ('JBGoods', 0);
INSERT INTO DownLog (DownTable, DownLogNo) VALUES ('QTVoucher', 0);
INSERT INTO DownLog (DownTable, DownLogNo) VALUES ('QTShop', 0);
INSERT INTO DownLog (DownTable, DownLogNo) VALUES ('QTShopTem', 0);
INSERT INTO DownLog (DownTable, DownLogNo) VALUES ('QTCards', 0);
INSERT INTO DownLog (DownTable, DownLogNo) VALUES ('QTCashier', 0);

INSERT INTO FuncKeySet (FunName, FuncMemo, KeyString, NewKeyString, Memo) VALUES ('TakeOver', 'Take over the shift', 'F2', '', '');
INSERT INTO FuncKeySet (FunName, FuncMemo, KeyString, NewKeyString, Memo) VALUES ('HandOver', 'Hand over the shift', 'F3', '', '');
INSERT INTO FuncKeySet (FunName, FuncMemo, KeyString, NewKeyString, Memo) VALUES ('ChangePassword', 'Change the password', 'F4', '', '');
INSERT INTO FuncKeySet (FunName, FuncMemo, KeyString, NewKeyString, Memo) VALUES ('Sale', 'Sale', 'F6', '', '');
INSERT INTO FuncKeySet (FunName, FuncMemo, KeyString, NewKeyString, Memo) VALUES ('SwitchWorkMode', 'Switch the work mode', 'F8', '', '');
