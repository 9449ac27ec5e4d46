-- What the back office keeps for the shops' cash desks, and what the desks write back: shops
-- with their counters and cashiers, the cashiers' rights, member cards with their discount
-- bands and top-ups, vouchers, the desk options, the POS bills and the shift records.
--
-- The point of sale compares several of these columns as texts or numbers of its own:
-- QTCards.CardType ("Common card", "Saving card"), QTCards.SalesType ("Consume at member
-- price", "User-define discount", "Total consumption discount"), QTSysSet.PrintContent and
-- the right numbers 1 to 18 of QTCashierRight. DownLogNo is the change counter the desks
-- download shops, counters, cashiers, cards and vouchers by. Passwords of cashiers and cards
-- are password hashes.

-- IsRegist: 1 once a terminal is bound to the shop.
CREATE TABLE QTShop (
    ShopNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ShopCode VARCHAR(7) NOT NULL UNIQUE,
    ShopName VARCHAR(100) NOT NULL,
    StoreNo VARCHAR(20) NOT NULL REFERENCES JBStore (StoreNo) DEFERRABLE INITIALLY DEFERRED,
    Memo VARCHAR(500),
    IsRegist SMALLINT DEFAULT 0,
    DownLogNo BIGINT DEFAULT 0
);
CREATE INDEX IX_QTShop_StoreNo ON QTShop (StoreNo);
CREATE INDEX IX_QTShop_DownLogNo ON QTShop (DownLogNo);

CREATE TABLE QTShopTem (
    ShopTemNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ShopTemCode VARCHAR(30) NOT NULL UNIQUE,
    ShopTemName VARCHAR(100) NOT NULL,
    ShopNo VARCHAR(20) NOT NULL REFERENCES QTShop (ShopNo) DEFERRABLE INITIALLY DEFERRED,
    DownLogNo BIGINT DEFAULT 0
);
CREATE INDEX IX_QTShopTem_ShopNo ON QTShopTem (ShopNo);
CREATE INDEX IX_QTShopTem_DownLogNo ON QTShopTem (DownLogNo);

-- PremiumType: the bonus is on gross sales (0) or on net sales (1); PremiumRate in percent.
CREATE TABLE QTCashier (
    CashierNo VARCHAR(20) NOT NULL PRIMARY KEY,
    CashierCode VARCHAR(30) NOT NULL UNIQUE,
    CashierName VARCHAR(50) NOT NULL,
    Password VARCHAR(200),
    ShopNo VARCHAR(20) NOT NULL REFERENCES QTShop (ShopNo) DEFERRABLE INITIALLY DEFERRED,
    PremiumType SMALLINT DEFAULT 0,
    PremiumRate DECIMAL(18,4),
    DownLogNo BIGINT DEFAULT 0
);
CREATE INDEX IX_QTCashier_ShopNo ON QTCashier (ShopNo);
CREATE INDEX IX_QTCashier_DownLogNo ON QTCashier (DownLogNo);

CREATE TABLE QTCashierRight (
    CashierNo VARCHAR(20) NOT NULL REFERENCES QTCashier (CashierNo) DEFERRABLE INITIALLY DEFERRED,
    RightID INTEGER NOT NULL,
    PRIMARY KEY (CashierNo, RightID)
);

-- Amount is the balance of a "Saving card"; TotalSaleCount, TotalSaleAmount and PointTotal
-- are kept by the desks. StopFlag 1: the card is not used.
CREATE TABLE QTCards (
    CardNo VARCHAR(20) NOT NULL PRIMARY KEY,
    CardsCode VARCHAR(30) NOT NULL UNIQUE,
    HolderNAme VARCHAR(50),
    Sex VARCHAR(10),
    BirhtDate DATETIME,
    Telephone VARCHAR(50),
    Address VARCHAR(200),
    PostNo VARCHAR(20),
    Memo VARCHAR(500),
    CardType VARCHAR(30) NOT NULL,
    SalesType VARCHAR(50) NOT NULL,
    Discount DECIMAL(18,4),
    Password VARCHAR(200),
    SendDate DATETIME,
    BeginDate DATETIME,
    SendOperator VARCHAR(50),
    Amount DECIMAL(18,4) DEFAULT 0,
    TotalSaleCount INTEGER DEFAULT 0,
    TotalSaleAmount DECIMAL(18,4) DEFAULT 0,
    StopFlag SMALLINT DEFAULT 0,
    PointTotal DECIMAL(18,4) DEFAULT 0,
    IDCardType VARCHAR(30),
    IDCardNo VARCHAR(50),
    DownLogNo BIGINT DEFAULT 0
);
CREATE INDEX IX_QTCards_Telephone ON QTCards (Telephone);
CREATE INDEX IX_QTCards_DownLogNo ON QTCards (DownLogNo);

-- A card of the method "Total consumption discount" gets the Discount of the band its
-- accumulated consumption falls in, both limits included.
CREATE TABLE QTCardDiscount (
    IntegralNo VARCHAR(20) NOT NULL PRIMARY KEY,
    DownAmount DECIMAL(18,4) NOT NULL,
    UpAmount DECIMAL(18,4) NOT NULL,
    Discount DECIMAL(18,4) NOT NULL
);

-- EndAmount: the card's balance when the top-up was made.
CREATE TABLE QTADDCardAmount (
    AddCardNo VARCHAR(20) NOT NULL PRIMARY KEY,
    CardsCode VARCHAR(30) NOT NULL,
    EndAmount DECIMAL(18,4),
    Amount DECIMAL(18,4) NOT NULL,
    AddDate DATETIME,
    Operator VARCHAR(50)
);
CREATE INDEX IX_QTADDCardAmount_CardsCode ON QTADDCardAmount (CardsCode);

-- One row: the options every desk applies. Flags hold 1 or 0.
CREATE TABLE QTSysSet (
    SysSetNo INTEGER NOT NULL PRIMARY KEY CHECK (SysSetNo = 1),
    Header VARCHAR(100),
    HeaderExplain VARCHAR(100),
    Footer VARCHAR(100),
    FooterExplain VARCHAR(100),
    PrintContent VARCHAR(50) NOT NULL,
    PrintDiscount SMALLINT DEFAULT 0,
    PrintCardNo SMALLINT DEFAULT 0,
    PrintOrderNo SMALLINT DEFAULT 0,
    PrintDisAmount SMALLINT DEFAULT 0,
    PrintPOSEmployee SMALLINT DEFAULT 0,
    AmountPoint INTEGER DEFAULT 2,
    PerJFAmount DECIMAL(18,4) DEFAULT 1,
    SPNotDiscount SMALLINT DEFAULT 0,
    VIPNotDiscount SMALLINT DEFAULT 0,
    BackDays INTEGER DEFAULT 7,
    Voucher SMALLINT DEFAULT 0
);

-- IsBack 1: the voucher has been used. IsWXTake 1 marks a WeChat coupon.
CREATE TABLE QTVoucher (
    VoucherNo VARCHAR(20) NOT NULL PRIMARY KEY,
    VoucherCode VARCHAR(30) NOT NULL UNIQUE,
    Amount DECIMAL(18,4) NOT NULL,
    BeginDate DATETIME NOT NULL,
    EndDate DATETIME NOT NULL,
    IsBack SMALLINT DEFAULT 0,
    IsWXTake SMALLINT DEFAULT 0,
    DownLogNo BIGINT DEFAULT 0
);
CREATE INDEX IX_QTVoucher_DownLogNo ON QTVoucher (DownLogNo);

-- The desks' sale bills. TotalFlag 1: the daily balance has taken the bill into a sales bill;
-- CheckFlag 1 protects an audited bill.
CREATE TABLE QTSaleOrder (
    OrderNo VARCHAR(30) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    StoreNo VARCHAR(20),
    ShopNo VARCHAR(20),
    CashierNo VARCHAR(20) REFERENCES QTCashier (CashierNo) DEFERRABLE INITIALLY DEFERRED,
    EmployeeNo VARCHAR(20),
    OnOverOrderNo VARCHAR(30),
    Discount DECIMAL(18,4) DEFAULT 100,
    Amount DECIMAL(18,4) DEFAULT 0,
    RealAmount DECIMAL(18,4) DEFAULT 0,
    AdjustAmount DECIMAL(18,4) DEFAULT 0,
    CardCode VARCHAR(30),
    CashAmount DECIMAL(18,4) DEFAULT 0,
    CardAmount DECIMAL(18,4) DEFAULT 0,
    BankCardNo VARCHAR(50),
    BankCardAmount DECIMAL(18,4) DEFAULT 0,
    CardNo1 VARCHAR(30),
    Card1Amount DECIMAL(18,4) DEFAULT 0,
    BackAmount DECIMAL(18,4) DEFAULT 0,
    Memo VARCHAR(500),
    TotalFlag SMALLINT DEFAULT 0,
    CheckFlag SMALLINT DEFAULT 0
);
CREATE INDEX IX_QTSaleOrder_OrderDate ON QTSaleOrder (OrderDate);
CREATE INDEX IX_QTSaleOrder_CashierNo ON QTSaleOrder (CashierNo);

CREATE TABLE QTSaleOrderDetail (
    OrderNo VARCHAR(30) NOT NULL REFERENCES QTSaleOrder (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    ColorNo VARCHAR(20),
    SizeNo VARCHAR(20),
    Quantity DECIMAL(18,3) DEFAULT 0,
    Price DECIMAL(18,4) DEFAULT 0,
    Discount DECIMAL(18,4) DEFAULT 100,
    Amount DECIMAL(18,4) DEFAULT 0,
    OrigPrice DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    PriceFlag SMALLINT,
    Memo VARCHAR(200),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_QTSaleOrderDetail_GoodsNo ON QTSaleOrderDetail (GoodsNo);

-- The cashiers' shifts: OverFlag 0 while open, 1 once handed over.
CREATE TABLE QTOnOverOrder (
    OrderNo VARCHAR(30) NOT NULL PRIMARY KEY,
    ShopNo VARCHAR(20),
    CashierNo VARCHAR(20),
    OnTime DATETIME,
    OnBoxAmount DECIMAL(18,4) DEFAULT 0,
    SaleAmount DECIMAL(18,4) DEFAULT 0,
    CashAmount DECIMAL(18,4) DEFAULT 0,
    CardAmount DECIMAL(18,4) DEFAULT 0,
    BankCardAmount DECIMAL(18,4) DEFAULT 0,
    Card1Amount DECIMAL(18,4) DEFAULT 0,
    GetAmount DECIMAL(18,4) DEFAULT 0,
    OverAmount DECIMAL(18,4) DEFAULT 0,
    OverFlag SMALLINT DEFAULT 0,
    OverTime DATETIME
);
CREATE INDEX IX_QTOnOverOrder_OnTime ON QTOnOverOrder (OnTime);
