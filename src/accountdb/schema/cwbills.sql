-- Other-expense and other-income bills: money paid out of or received into one settlement
-- account, with one line per expense or income type.

CREATE TABLE CWExpense (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    RePayType VARCHAR(20),
    RePayName VARCHAR(100),
    DepartmentNo VARCHAR(20),
    DepartmentName VARCHAR(100),
    EmployeeNo VARCHAR(20),
    EmployeeName VARCHAR(50),
    Memo VARCHAR(200),
    Amount DECIMAL(18,4),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);

CREATE TABLE CWExpenseDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CWExpense (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    ExpenseNo VARCHAR(20),
    ExpenseCode VARCHAR(30),
    ExpenseName VARCHAR(100),
    Amount DECIMAL(18,4),
    Memo VARCHAR(200),
    PRIMARY KEY (OrderNo, SerialNo)
);

CREATE TABLE CWInCome (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    RePayType VARCHAR(20),
    RePayName VARCHAR(100),
    DepartmentNo VARCHAR(20),
    DepartmentName VARCHAR(100),
    EmployeeNo VARCHAR(20),
    EmployeeName VARCHAR(50),
    Memo VARCHAR(200),
    Amount DECIMAL(18,4),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);

CREATE TABLE CWInComeDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CWInCome (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    ExpenseNo VARCHAR(20),
    ExpenseCode VARCHAR(30),
    ExpenseName VARCHAR(100),
    Amount DECIMAL(18,4),
    Memo VARCHAR(200),
    PRIMARY KEY (OrderNo, SerialNo)
);
