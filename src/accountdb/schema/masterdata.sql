-- Staff, warehouses, brands and goods types: the lists that parties, goods and bills refer to.
--
-- Type trees (departments here, the party types in parties.sql, the finance trees in
-- finance.sql) share one shape: ParentNo is the parent's key, "0" directly under the root, and
-- AutoCode is the parent's AutoCode followed by the node's own key, so that one prefix
-- comparison selects a type with all its sub-types.

CREATE TABLE JBDepartMent (
    DepartmentNo VARCHAR(20) NOT NULL PRIMARY KEY,
    DepartmentCode VARCHAR(30) NOT NULL UNIQUE,
    DepartmentName VARCHAR(100) NOT NULL,
    ParentNo VARCHAR(20) NOT NULL DEFAULT '0',
    AutoCode VARCHAR(200) NOT NULL UNIQUE
);
CREATE INDEX IX_JBDepartMent_ParentNo ON JBDepartMent (ParentNo);

-- Sex holds "Male" or "Fmale"; TSRate is the royalty rate in percent. QTEmployeeFlag marks the
-- shopping guides of the shops (ShopNo, ShopTemNo); DownLogNo is the change counter the point
-- of sale downloads by.
CREATE TABLE JBEmployee (
    EmployeeNo VARCHAR(20) NOT NULL PRIMARY KEY,
    EmployeeCode VARCHAR(30) NOT NULL UNIQUE,
    EmployeeName VARCHAR(50) NOT NULL,
    DepartmentNo VARCHAR(20) REFERENCES JBDepartMent (DepartmentNo) DEFERRABLE INITIALLY DEFERRED,
    Age INTEGER,
    Sex VARCHAR(10),
    Diploma VARCHAR(30),
    BirthDay DATETIME,
    JoinDate DATETIME,
    Telephoe VARCHAR(50),
    Fax VARCHAR(50),
    IdCard VARCHAR(30),
    Email VARCHAR(100),
    MobilePhone VARCHAR(50),
    Duty VARCHAR(50),
    Wage DECIMAL(18,4) DEFAULT 0,
    TSRate DECIMAL(18,4) DEFAULT 0,
    Memo VARCHAR(500),
    CountermanFlag SMALLINT DEFAULT 0,
    StopFlag SMALLINT DEFAULT 0,
    QTEmployeeFlag SMALLINT DEFAULT 0,
    ShopNo VARCHAR(20),
    ShopTemNo VARCHAR(20),
    DownLogNo BIGINT DEFAULT 0
);
CREATE INDEX IX_JBEmployee_DepartmentNo ON JBEmployee (DepartmentNo);
CREATE INDEX IX_JBEmployee_ShopNo ON JBEmployee (ShopNo);
CREATE INDEX IX_JBEmployee_DownLogNo ON JBEmployee (DownLogNo);

-- Warehouses. EmployeeNo is the keeper; MrpFlag is kept by the demand calculation only.
CREATE TABLE JBStore (
    StoreNo VARCHAR(20) NOT NULL PRIMARY KEY,
    StoreCode VARCHAR(30) NOT NULL UNIQUE,
    StoreName VARCHAR(100) NOT NULL,
    Place VARCHAR(200),
    LAndHeight DECIMAL(18,4),
    EmployeeNo VARCHAR(20) REFERENCES JBEmployee (EmployeeNo) DEFERRABLE INITIALLY DEFERRED,
    StopFlag SMALLINT DEFAULT 0,
    MrpFlag SMALLINT DEFAULT 0,
    Memo VARCHAR(500),
    DownLogNo BIGINT DEFAULT 0
);
CREATE INDEX IX_JBStore_EmployeeNo ON JBStore (EmployeeNo);
CREATE INDEX IX_JBStore_DownLogNo ON JBStore (DownLogNo);

CREATE TABLE JBBrand (
    BrandNo VARCHAR(20) NOT NULL PRIMARY KEY,
    BrandCode VARCHAR(30) NOT NULL UNIQUE,
    BrandName VARCHAR(100) NOT NULL,
    ProduceArea VARCHAR(100),
    ProducerName VARCHAR(100),
    LegName VARCHAR(50),
    Email VARCHAR(100),
    Telephone VARCHAR(50),
    Fax VARCHAR(50),
    Url VARCHAR(200),
    Memo VARCHAR(500),
    StopFlag SMALLINT DEFAULT 0
);

-- The point of sale copies the whole table, so it carries no change counter.
CREATE TABLE JBGoodsType (
    GoodsTypeNo VARCHAR(20) NOT NULL PRIMARY KEY,
    GoodsTypeCode VARCHAR(30) NOT NULL UNIQUE,
    GoodsTypeName VARCHAR(100) NOT NULL,
    ParentNo VARCHAR(20) NOT NULL DEFAULT '0',
    AutoCode VARCHAR(200) NOT NULL UNIQUE
);
CREATE INDEX IX_JBGoodsType_ParentNo ON JBGoodsType (ParentNo);
