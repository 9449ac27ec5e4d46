-- Suppliers and clients with their type trees and the client levels. Balances and running
-- totals start at 0; PriceLevel 0 means none, 1 to 4 the price level; AccounType 0 settles on
-- receipt, 1 monthly. The balance (NeedPay, NeedRecive) moves with the initial amount
-- (PreAmount) when a record is edited and with the postings of bills.

CREATE TABLE JBSupplierType (
    SupplierTypeNo VARCHAR(20) NOT NULL PRIMARY KEY,
    SupplierTypeCode VARCHAR(30) NOT NULL UNIQUE,
    SupplierTypeName VARCHAR(100) NOT NULL,
    ParentNo VARCHAR(20) NOT NULL DEFAULT '0',
    AutoCode VARCHAR(200) NOT NULL UNIQUE
);
CREATE INDEX IX_JBSupplierType_ParentNo ON JBSupplierType (ParentNo);

CREATE TABLE JBClientType (
    TypeNo VARCHAR(20) NOT NULL PRIMARY KEY,
    TypeCode VARCHAR(30) NOT NULL UNIQUE,
    TypeName VARCHAR(100) NOT NULL,
    ParentNo VARCHAR(20) NOT NULL DEFAULT '0',
    AutoCode VARCHAR(200) NOT NULL UNIQUE
);
CREATE INDEX IX_JBClientType_ParentNo ON JBClientType (ParentNo);

CREATE TABLE JBClientLevel (
    ClientLevelNo VARCHAR(20) NOT NULL PRIMARY KEY,
    LevelCode VARCHAR(30) NOT NULL UNIQUE,
    LevelName VARCHAR(50) NOT NULL
);

CREATE TABLE JBSupplier (
    SupplierNo VARCHAR(20) NOT NULL PRIMARY KEY,
    SupplierCode VARCHAR(30) NOT NULL UNIQUE,
    SupplierName VARCHAR(100) NOT NULL,
    SupplierTypeNo VARCHAR(20) REFERENCES JBSupplierType (SupplierTypeNo) DEFERRABLE INITIALLY DEFERRED,
    EmployeeNo VARCHAR(20) REFERENCES JBEmployee (EmployeeNo) DEFERRABLE INITIALLY DEFERRED,
    TelePhone VARCHAR(50),
    Fax VARCHAR(50),
    PostNo VARCHAR(20),
    Email VARCHAR(100),
    LinkMan VARCHAR(50),
    MobilePhone VARCHAR(50),
    Url VARCHAR(200),
    Address VARCHAR(200),
    SendAddress VARCHAR(200),
    Memo VARCHAR(500),
    StopFlag SMALLINT DEFAULT 0,
    PDayMax INTEGER,
    PAmountMax DECIMAL(18,4),
    BankNo VARCHAR(50),
    BankAccount VARCHAR(50),
    PreAmount DECIMAL(18,4) DEFAULT 0,
    BuyAmount DECIMAL(18,4) DEFAULT 0,
    BuyCount INTEGER DEFAULT 0,
    PriceLevel INTEGER DEFAULT 0 CHECK (PriceLevel BETWEEN 0 AND 4),
    AccounType INTEGER DEFAULT 0 CHECK (AccounType IN (0, 1)),
    NeedPay DECIMAL(18,4) DEFAULT 0,
    AdvanceAmount DECIMAL(18,4) DEFAULT 0,
    SplusAmount DECIMAL(18,4) DEFAULT 0
);
CREATE INDEX IX_JBSupplier_SupplierTypeNo ON JBSupplier (SupplierTypeNo);
CREATE INDEX IX_JBSupplier_EmployeeNo ON JBSupplier (EmployeeNo);

-- OperatorRight: the tokens "P" + UserNo + "P" of the operators who may see the client;
-- null means every operator, an empty text only the administrators.
CREATE TABLE JBClient (
    ClientNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ClientCode VARCHAR(30) NOT NULL UNIQUE,
    ClientName VARCHAR(100) NOT NULL,
    TypeNo VARCHAR(20) REFERENCES JBClientType (TypeNo) DEFERRABLE INITIALLY DEFERRED,
    EmployeeNo VARCHAR(20) REFERENCES JBEmployee (EmployeeNo) DEFERRABLE INITIALLY DEFERRED,
    TelePhone VARCHAR(50),
    LegMan VARCHAR(50),
    Fax VARCHAR(50),
    PostNo VARCHAR(20),
    Email VARCHAR(100),
    LinkMan VARCHAR(50),
    MobilePhone VARCHAR(50),
    Url VARCHAR(200),
    Address VARCHAR(200),
    SendAddress VARCHAR(200),
    Memo VARCHAR(500),
    StopFlag SMALLINT DEFAULT 0,
    NewFlag SMALLINT DEFAULT 0,
    SDayMax INTEGER,
    SAmountMax DECIMAL(18,4),
    BankNo VARCHAR(50),
    BankAccount VARCHAR(50),
    PreAmount DECIMAL(18,4) DEFAULT 0,
    SaleAmount DECIMAL(18,4) DEFAULT 0,
    SaleCount INTEGER DEFAULT 0,
    Demand VARCHAR(500),
    PriceLevel INTEGER DEFAULT 0 CHECK (PriceLevel BETWEEN 0 AND 4),
    AccounType INTEGER DEFAULT 0 CHECK (AccounType IN (0, 1)),
    NeedRecive DECIMAL(18,4) DEFAULT 0,
    AdvanceAmount DECIMAL(18,4) DEFAULT 0,
    SplusAmount DECIMAL(18,4) DEFAULT 0,
    KHSoureceNo VARCHAR(20),
    KHStatusNo VARCHAR(20),
    CreditNo VARCHAR(20),
    ClientKindNo VARCHAR(20),
    IndustryNo VARCHAR(20),
    ClientLevelNo VARCHAR(20) REFERENCES JBClientLevel (ClientLevelNo) DEFERRABLE INITIALLY DEFERRED,
    OperatorRight TEXT
);
CREATE INDEX IX_JBClient_TypeNo ON JBClient (TypeNo);
CREATE INDEX IX_JBClient_EmployeeNo ON JBClient (EmployeeNo);
CREATE INDEX IX_JBClient_ClientLevelNo ON JBClient (ClientLevelNo);
