-- Finance lists: the account subjects, the settlement (payment) accounts, the expense and income
-- items with their type tree, and the business types of the other stock-in and stock-out bills.
-- The trees have the shape described in masterdata.sql.

-- SysFlag 1 marks the subjects the system ships. The children of the subject "货币资金" are
-- the types a settlement account may have.
CREATE TABLE JBAccountObj (
    TypeNo VARCHAR(20) NOT NULL PRIMARY KEY,
    TypeCode VARCHAR(30) NOT NULL UNIQUE,
    TypeName VARCHAR(100) NOT NULL,
    ParentNo VARCHAR(20) NOT NULL DEFAULT '0',
    AutoCode VARCHAR(200) NOT NULL UNIQUE,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);
CREATE INDEX IX_JBAccountObj_ParentNo ON JBAccountObj (ParentNo);

-- Amount is the current balance: bills change it when they are audited, and an edit of the
-- opening balance BeginAmount moves it by the same difference.
CREATE TABLE JBAccountDetail (
    AccSubjectNo VARCHAR(20) NOT NULL PRIMARY KEY,
    AccSubjectCode VARCHAR(30) NOT NULL UNIQUE,
    AccSubjectName VARCHAR(100) NOT NULL,
    BankNo VARCHAR(50),
    TypeNo VARCHAR(20) REFERENCES JBAccountObj (TypeNo) DEFERRABLE INITIALLY DEFERRED,
    BeginAmount DECIMAL(18,4) DEFAULT 0,
    Amount DECIMAL(18,4) DEFAULT 0,
    SysFlag SMALLINT DEFAULT 0
);
CREATE INDEX IX_JBAccountDetail_TypeNo ON JBAccountDetail (TypeNo);

-- The two top-level nodes are Income ("10001") and Payout ("10002"); their keys are shorter
-- than the others', so this tree is loaded by walking ParentNo rather than by AutoCode length.
CREATE TABLE JBExpenseType (
    TypeNo VARCHAR(20) NOT NULL PRIMARY KEY,
    TypeCode VARCHAR(30) NOT NULL UNIQUE,
    TypeName VARCHAR(100) NOT NULL,
    ParentNo VARCHAR(20) NOT NULL DEFAULT '0',
    AutoCode VARCHAR(200) NOT NULL UNIQUE
);
CREATE INDEX IX_JBExpenseType_ParentNo ON JBExpenseType (ParentNo);

CREATE TABLE JBExpense (
    ExpenseNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ExpenseCode VARCHAR(30) NOT NULL UNIQUE,
    ExpenseName VARCHAR(100) NOT NULL,
    TypeNo VARCHAR(20) NOT NULL REFERENCES JBExpenseType (TypeNo) DEFERRABLE INITIALLY DEFERRED,
    Memo VARCHAR(500)
);
CREATE INDEX IX_JBExpense_TypeNo ON JBExpense (TypeNo);

-- STInOutTypeNo is the largest number plus one, without organisation prefix. InOutFlag 0 is a
-- stock-in type, 1 a stock-out type; SysFlag 1 marks a type the system relies on.
CREATE TABLE JBSTInOutType (
    STInOutTypeNo INTEGER NOT NULL PRIMARY KEY,
    Name VARCHAR(50) NOT NULL,
    InOutFlag SMALLINT NOT NULL CHECK (InOutFlag IN (0, 1)),
    SysFlag SMALLINT DEFAULT 0,
    UNIQUE (InOutFlag, Name)
);
