-- The goods master. CGroupNo and SGroupNo "001" are the groups of "no colour" and "no size";
-- DownLogNo is the change counter the point of sale downloads by.

CREATE TABLE JBGoods (
    GoodsNo VARCHAR(20) NOT NULL PRIMARY KEY,
    GoodsCode VARCHAR(30) NOT NULL UNIQUE,
    GoodsName VARCHAR(100) NOT NULL,
    GoodsTypeNo VARCHAR(20),
    BrandNo VARCHAR(20),
    BarCode VARCHAR(50),
    BarcodeType INTEGER DEFAULT 1 CHECK (BarcodeType IN (0, 1, 2)),
    CSOptions INTEGER DEFAULT 0 CHECK (CSOptions BETWEEN 0 AND 3),
    CGroupNo VARCHAR(20) DEFAULT '001',
    SGroupNo VARCHAR(20) DEFAULT '001',
    Clolor VARCHAR(50),
    Model VARCHAR(100),
    BaseUnit VARCHAR(20),
    SmallUnit VARCHAR(20),
    SmallUnitQty DECIMAL(18,3),
    BigUnit VARCHAR(20),
    BigUnitQty DECIMAL(18,3),
    BRefPrice DECIMAL(18,4) DEFAULT 0,
    SRefPrice DECIMAL(18,4) DEFAULT 0,
    MaxBPrice DECIMAL(18,4) DEFAULT 0,
    MinSPrice DECIMAL(18,4) DEFAULT 0,
    BPriceLevel1 DECIMAL(18,4) DEFAULT 0,
    BPriceLevel2 DECIMAL(18,4) DEFAULT 0,
    BPriceLevel3 DECIMAL(18,4) DEFAULT 0,
    BPriceLevel4 DECIMAL(18,4) DEFAULT 0,
    SPriceLevel1 DECIMAL(18,4) DEFAULT 0,
    SPriceLevel2 DECIMAL(18,4) DEFAULT 0,
    SPriceLevel3 DECIMAL(18,4) DEFAULT 0,
    SPriceLevel4 DECIMAL(18,4) DEFAULT 0,
    MemberPrice DECIMAL(18,4) DEFAULT 0,
    SUBRefPrice DECIMAL(18,4) DEFAULT 0,
    SUSRefPrice DECIMAL(18,4) DEFAULT 0,
    SUMemberPrice DECIMAL(18,4) DEFAULT 0,
    BUBRefPrice DECIMAL(18,4) DEFAULT 0,
    BUSRefPrice DECIMAL(18,4) DEFAULT 0,
    BMemberPrice DECIMAL(18,4) DEFAULT 0,
    CostPrice DECIMAL(18,4) DEFAULT 0,
    MaxStorage DECIMAL(18,3),
    MinStorage DECIMAL(18,3),
    SalesType INTEGER DEFAULT 1,
    SBeginDate DATETIME,
    SEndDate DATETIME,
    SalesQty DECIMAL(18,3),
    FinishSaleQty DECIMAL(18,3) DEFAULT 0,
    SalesPrice DECIMAL(18,4),
    ProduceArea DECIMAL(18,4),
    StopFlag SMALLINT DEFAULT 0,
    StoreFlag SMALLINT DEFAULT 0,
    NewFlag SMALLINT DEFAULT 0,
    DiscountFlag SMALLINT DEFAULT 0,
    CombineFlag SMALLINT DEFAULT 0,
    Memo VARCHAR(500),
    Picture BLOB,
    DownLogNo BIGINT DEFAULT 0,
    LastBuyDate DATETIME,
    LastBuyPrice DECIMAL(18,4) DEFAULT 0
);
CREATE INDEX IX_JBGoods_GoodsTypeNo ON JBGoods (GoodsTypeNo);
-- Codes and barcodes are unique per book; text columns compare without regard to case.
CREATE UNIQUE INDEX UX_JBGoods_BarCode ON JBGoods (BarCode);
CREATE INDEX IX_JBGoods_DownLogNo ON JBGoods (DownLogNo);

-- The components of a goods that can be assembled and torn down (CombineFlag 1).
CREATE TABLE JBGoodsCombine (
    GoodsNo VARCHAR(20) NOT NULL REFERENCES JBGoods (GoodsNo),
    CGoodsNo VARCHAR(20) NOT NULL REFERENCES JBGoods (GoodsNo),
    Quantity DECIMAL(18,3) DEFAULT 1,
    LoseRate DECIMAL(18,4) DEFAULT 0,
    PRIMARY KEY (GoodsNo, CGoodsNo),
    CHECK (CGoodsNo <> GoodsNo)
);
CREATE INDEX IX_JBGoodsCombine_CGoodsNo ON JBGoodsCombine (CGoodsNo);

-- Further barcodes of a goods, one per unit it is sold in.
CREATE TABLE JBGoodsBarCode (
    GoodsNo VARCHAR(20) NOT NULL REFERENCES JBGoods (GoodsNo),
    BarCode VARCHAR(50) NOT NULL,
    UnitType SMALLINT DEFAULT 0,
    PRIMARY KEY (GoodsNo, BarCode)
);
