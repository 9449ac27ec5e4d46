-- System tables of the account book: numbering series, organisation record, operation log,
-- schema versions, the table catalogue used by clearing and upgrade, and print templates.
--
-- Type words are the portable ones of the DDL translator: VARCHAR(n)/TEXT compare without
-- regard to letter case on both servers, DATETIME, FLOAT, DECIMAL(p,s), BLOB, IDENTITY.
-- Flags are SMALLINT 0/1, amounts and prices DECIMAL(18,4), quantities DECIMAL(18,3).
-- Internal keys are texts of digits. Foreign keys are checked at commit, because whole books
-- are copied and the shipped tables replaced table by table inside one transaction.

CREATE TABLE JBBill (
    BillName VARCHAR(30) NOT NULL PRIMARY KEY,
    PreNo VARCHAR(10) NOT NULL UNIQUE,
    OrderNo INTEGER,
    BillLine INTEGER,
    BillDate DATETIME,
    BillCount INTEGER
);

CREATE TABLE JBOrgan (
    OrganNO VARCHAR(20) NOT NULL PRIMARY KEY,
    OrganCode VARCHAR(4),
    OrganName VARCHAR(100),
    TelePhone VARCHAR(50),
    Fax VARCHAR(50),
    LegMan VARCHAR(50),
    Address VARCHAR(200),
    Email VARCHAR(100),
    Url VARCHAR(200),
    Memo VARCHAR(500),
    FirstLen INTEGER DEFAULT 0,
    LastLen INTEGER DEFAULT 0
);

-- UserNo holds the operator's name, as every writer of the log passes it.
CREATE TABLE XTUserLog (
    LogID IDENTITY,
    UserNo VARCHAR(50),
    ActionDate DATETIME NOT NULL,
    Computer VARCHAR(100),
    ActionContent VARCHAR(500)
);
CREATE INDEX IX_XTUserLog_ActionDate ON XTUserLog (ActionDate);

CREATE TABLE XTUpgrade (
    UpgradeID INTEGER NOT NULL PRIMARY KEY,
    CurrVersion DECIMAL(9,2) NOT NULL UNIQUE,
    UpgradeDate DATETIME,
    TableSQL TEXT,
    ProceViewSQL TEXT,
    Description TEXT
);

CREATE TABLE XTTables (
    TableName VARCHAR(64) NOT NULL PRIMARY KEY,
    TLevel INTEGER NOT NULL CHECK (TLevel BETWEEN -3 AND 8),
    TType SMALLINT DEFAULT 0,
    SysDefault SMALLINT DEFAULT 0
);

CREATE TABLE XTReport (
    ReportNo IDENTITY,
    ReportName VARCHAR(100) NOT NULL,
    ModuleNo VARCHAR(50) NOT NULL,
    Report BLOB,
    IsDefault INTEGER
);
CREATE INDEX IX_XTReport_ModuleNo ON XTReport (ModuleNo);
