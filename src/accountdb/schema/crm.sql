-- Customer relations: the code tables of the client master and of the CRM records, the dated
-- records kept per client, and the log of operator changes. No table here carries DownLogNo:
-- the point of sale downloads none of them. Rows with SysFlag 1 are shipped rows that the code
-- window does not delete.

CREATE TABLE KHBSourece (
    KHSoureceNo VARCHAR(20) NOT NULL PRIMARY KEY,
    KHSoureceCode VARCHAR(30) NOT NULL UNIQUE,
    KHSoureceName VARCHAR(100) NOT NULL,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);

CREATE TABLE KHBStatus (
    KHStatusNo VARCHAR(20) NOT NULL PRIMARY KEY,
    KHStatusCode VARCHAR(30) NOT NULL UNIQUE,
    KHStatusNAme VARCHAR(100) NOT NULL,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);

CREATE TABLE KHBClientKind (
    ClientKindNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ClientKindName VARCHAR(100) NOT NULL,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);

CREATE TABLE KHBIndustry (
    IndustryNo VARCHAR(20) NOT NULL PRIMARY KEY,
    IndustryName VARCHAR(100) NOT NULL,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);

CREATE TABLE KHBCreditLevel (
    CreditNo VARCHAR(20) NOT NULL PRIMARY KEY,
    CreaditNAme VARCHAR(100) NOT NULL,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);

CREATE TABLE KHContactMeans (
    CMeansNo VARCHAR(20) NOT NULL PRIMARY KEY,
    CMeansName VARCHAR(100) NOT NULL,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);

CREATE TABLE KHContactKind (
    CKindNo VARCHAR(20) NOT NULL PRIMARY KEY,
    CKindNAme VARCHAR(100) NOT NULL,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);

CREATE TABLE KHBChanceLevel (
    ChanceLevelNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ChanceLeveName VARCHAR(100) NOT NULL,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);

CREATE TABLE KHBInterviewType (
    InteviewTypeNo VARCHAR(20) NOT NULL PRIMARY KEY,
    InteviewTypeName VARCHAR(100) NOT NULL,
    Memo VARCHAR(500),
    SysFlag SMALLINT DEFAULT 0
);

-- Sex holds "男" or "女"; MainFlag marks the client's main contact person.
CREATE TABLE KHContactMan (
    LinkManNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ClientNo VARCHAR(20) NOT NULL REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    LinkManCode VARCHAR(30) NOT NULL,
    LinkManName VARCHAR(50) NOT NULL,
    Department VARCHAR(50),
    Duty VARCHAR(50),
    Sex VARCHAR(10),
    BirthDate DATETIME,
    TelePhone VARCHAR(50),
    MobilPhone VARCHAR(50),
    Email VARCHAR(100),
    QQ VARCHAR(30),
    MSN VARCHAR(100),
    Address VARCHAR(200),
    Memo VARCHAR(500),
    MainFlag SMALLINT DEFAULT 0
);
CREATE INDEX IX_KHContactMan_ClientNo ON KHContactMan (ClientNo);

CREATE TABLE KHContact (
    ContactNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ClientNo VARCHAR(20) NOT NULL REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    ContactDate DATETIME,
    CMeansNo VARCHAR(20) REFERENCES KHContactMeans (CMeansNo) DEFERRABLE INITIALLY DEFERRED,
    CKindNo VARCHAR(20) REFERENCES KHContactKind (CKindNo) DEFERRABLE INITIALLY DEFERRED,
    LinkManNo VARCHAR(20) REFERENCES KHContactMan (LinkManNo) DEFERRABLE INITIALLY DEFERRED,
    Content TEXT,
    BackMsg TEXT,
    NextDdate DATETIME
);
CREATE INDEX IX_KHContact_ClientNo ON KHContact (ClientNo);

CREATE TABLE KHSaleChance (
    SaleChanceNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ClientNo VARCHAR(20) NOT NULL REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    Theme VARCHAR(200) NOT NULL,
    ChanceLevelNo VARCHAR(20) REFERENCES KHBChanceLevel (ChanceLevelNo) DEFERRABLE INITIALLY DEFERRED,
    UserNo VARCHAR(20) REFERENCES JBUser (UserNo) DEFERRABLE INITIALLY DEFERRED,
    LinkManNo VARCHAR(20) REFERENCES KHContactMan (LinkManNo) DEFERRABLE INITIALLY DEFERRED,
    CreateDate DATETIME,
    PreDate DATETIME,
    PreAmount DECIMAL(18,4) DEFAULT 0,
    DiffAmount DECIMAL(18,4) DEFAULT 0,
    FinishFlag SMALLINT DEFAULT 0,
    Description TEXT
);
CREATE INDEX IX_KHSaleChance_ClientNo ON KHSaleChance (ClientNo);

CREATE TABLE KHSaleChanceDetail (
    SaleChanceNo VARCHAR(20) NOT NULL REFERENCES KHSaleChance (SaleChanceNo) DEFERRABLE INITIALLY DEFERRED,
    GoodsNo VARCHAR(20) NOT NULL REFERENCES JBGoods (GoodsNo) DEFERRABLE INITIALLY DEFERRED,
    CPrice DECIMAL(18,4) DEFAULT 0,
    CAmount DECIMAL(18,4) DEFAULT 0,
    Quantity DECIMAL(18,3) DEFAULT 0,
    WePrice DECIMAL(18,4) DEFAULT 0,
    WeAmount DECIMAL(18,4) DEFAULT 0,
    ClientPrice DECIMAL(18,4) DEFAULT 0,
    ClientAmount DECIMAL(18,4) DEFAULT 0,
    DiffAmount DECIMAL(18,4) DEFAULT 0,
    Memo VARCHAR(500),
    PRIMARY KEY (SaleChanceNo, GoodsNo)
);
CREATE INDEX IX_KHSaleChanceDetail_GoodsNo ON KHSaleChanceDetail (GoodsNo);

CREATE TABLE KHServer (
    KHSeverNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ClientNo VARCHAR(20) NOT NULL REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    ServerDate DATETIME,
    ServerDays INTEGER,
    UserNo VARCHAR(20) REFERENCES JBUser (UserNo) DEFERRABLE INITIALLY DEFERRED,
    LinkManNo VARCHAR(20) REFERENCES KHContactMan (LinkManNo) DEFERRABLE INITIALLY DEFERRED,
    ContactPhone VARCHAR(50),
    MobilePohne VARCHAR(50),
    ServerContent TEXT,
    Method TEXT
);
CREATE INDEX IX_KHServer_ClientNo ON KHServer (ClientNo);

CREATE TABLE KHInterview (
    InteviewNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ClientNo VARCHAR(20) NOT NULL REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    InterviewDate DATETIME,
    InterViewTime VARCHAR(20),
    UserNo VARCHAR(20) REFERENCES JBUser (UserNo) DEFERRABLE INITIALLY DEFERRED,
    LinkManNo VARCHAR(20) REFERENCES KHContactMan (LinkManNo) DEFERRABLE INITIALLY DEFERRED,
    InteviewTypeNo VARCHAR(20) REFERENCES KHBInterviewType (InteviewTypeNo) DEFERRABLE INITIALLY DEFERRED,
    InterviewContent TEXT,
    BackMSG TEXT
);
CREATE INDEX IX_KHInterview_ClientNo ON KHInterview (ClientNo);

CREATE TABLE KHCompact (
    CompactNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ClientNo VARCHAR(20) NOT NULL REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    CompactName VARCHAR(200) NOT NULL,
    EndorseDate DATETIME,
    ExcueDate DATETIME,
    EndDate DATETIME,
    UserNo VARCHAR(20) REFERENCES JBUser (UserNo) DEFERRABLE INITIALLY DEFERRED,
    LinkManNo VARCHAR(20) REFERENCES KHContactMan (LinkManNo) DEFERRABLE INITIALLY DEFERRED,
    CompactContent TEXT
);
CREATE INDEX IX_KHCompact_ClientNo ON KHCompact (ClientNo);

CREATE TABLE KHStop (
    StopNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ClientNo VARCHAR(20) NOT NULL REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    StopDate DATETIME,
    Reasons TEXT
);
CREATE INDEX IX_KHStop_ClientNo ON KHStop (ClientNo);

-- One row per client and destination operator of a share ("Shware") or transfer ("Transfer").
CREATE TABLE KHOPChange (
    KHOPChangeNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ChangeDate DATETIME,
    ClientNo VARCHAR(20) NOT NULL REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    OldOpName VARCHAR(50),
    NewOpName VARCHAR(50),
    Reasons TEXT,
    ChangeType VARCHAR(20) NOT NULL
);
CREATE INDEX IX_KHOPChange_ClientNo ON KHOPChange (ClientNo);
