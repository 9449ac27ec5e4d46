-- Tables of the terminal's local file that the central book does not have. The copies of the
-- book's tables (master data, off-net bills, shift records, held bills) take their columns
-- from the book's schema (LocalStore.cpp lists them).

CREATE TABLE DownLog (
    DownTable VARCHAR(50) NOT NULL PRIMARY KEY,
    DownLogNo INTEGER DEFAULT 0
);

CREATE TABLE QTBill (
    BillName VARCHAR(50) NOT NULL PRIMARY KEY,
    PreNo VARCHAR(10),
    BillDate DATETIME,
    BillLine INTEGER DEFAULT 1
);

CREATE TABLE FuncKeySet (
    FunName VARCHAR(50) NOT NULL PRIMARY KEY,
    FuncMemo VARCHAR(100),
    KeyString VARCHAR(50),
    NewKeyString VARCHAR(50),
    Memo VARCHAR(100)
);
