-- Every bill: a header keyed by its number, lines keyed by number and line, and colour/size
-- rows of the lines keyed by number, line, colour and size. Amounts and prices keep four
-- decimals, quantities three. Bills that can be reversed carry the red stamps; stocktaking,
-- production plans, manufacture orders and cost-price adjustments have none. The indexes serve
-- the pick dialogs (date, party), the goods reports and the write-back of source-bill lines.
-- Parties, warehouses and goods of a bill are checked by its window when it is saved; only
-- the stock bills keep the references to them that the reports have relied on from the start.


-- Purchase order
CREATE TABLE JHOrder (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    SupplierNo VARCHAR(20),
    StoreNo VARCHAR(20),
    DeliveryDate DATETIME,
    PreAmount DECIMAL(18,4),
    RePayType VARCHAR(20),
    Amount DECIMAL(18,4),
    BuyAmount DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    RecordCount INTEGER,
    SettleTypeFlag SMALLINT DEFAULT 0 CHECK (SettleTypeFlag BETWEEN 0 AND 3),
    FinishFlag SMALLINT DEFAULT 0,
    StopFlag SMALLINT DEFAULT 0,
    CKJHCheckOrderNo VARCHAR(20),
    JHPayOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_JHOrder_OrderDate ON JHOrder (OrderDate);
CREATE INDEX IX_JHOrder_SupplierNo ON JHOrder (SupplierNo);
CREATE INDEX IX_JHOrder_StoreNo ON JHOrder (StoreNo);
CREATE TABLE JHOrderDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES JHOrder (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    OrigPrice DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    BuyAmount DECIMAL(18,4),
    InStoreQty DECIMAL(18,3),
    ReturnQty DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_JHOrderDetail_GoodsNo ON JHOrderDetail (GoodsNo);
CREATE TABLE JHOrderDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    InStoreQty DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES JHOrderDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Sales order
CREATE TABLE XSOrder (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    ClientNo VARCHAR(20),
    StoreNo VARCHAR(20),
    DeliveryDate DATETIME,
    PreAmount DECIMAL(18,4),
    RePayType VARCHAR(20),
    Amount DECIMAL(18,4),
    SaleAmount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    RecordCount INTEGER,
    SettleTypeFlag SMALLINT DEFAULT 0 CHECK (SettleTypeFlag BETWEEN 0 AND 3),
    FinishFlag SMALLINT DEFAULT 0,
    StopFlag SMALLINT DEFAULT 0,
    CKXSCheckOrderNo VARCHAR(20),
    XSReceiveOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_XSOrder_OrderDate ON XSOrder (OrderDate);
CREATE INDEX IX_XSOrder_ClientNo ON XSOrder (ClientNo);
CREATE INDEX IX_XSOrder_StoreNo ON XSOrder (StoreNo);
CREATE TABLE XSOrderDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES XSOrder (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    OrigPrice DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    SaleAmount DECIMAL(18,4),
    OutStoreQty DECIMAL(18,3),
    ReturnQty DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_XSOrderDetail_GoodsNo ON XSOrderDetail (GoodsNo);
CREATE TABLE XSOrderDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    OutStoreQty DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES XSOrderDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Purchase return order
CREATE TABLE JHReOrder (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    SupplierNo VARCHAR(20),
    StoreNo VARCHAR(20),
    PreAmount DECIMAL(18,4),
    RePayType VARCHAR(20),
    Amount DECIMAL(18,4),
    BuyAmount DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    RecordCount INTEGER,
    SettleTypeFlag SMALLINT DEFAULT 0 CHECK (SettleTypeFlag BETWEEN 0 AND 3),
    FinishFlag SMALLINT DEFAULT 0,
    StopFlag SMALLINT DEFAULT 0,
    ReturnOrderNo VARCHAR(20),
    CKJHCheckOrderNo VARCHAR(20),
    JHPayOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_JHReOrder_OrderDate ON JHReOrder (OrderDate);
CREATE INDEX IX_JHReOrder_SupplierNo ON JHReOrder (SupplierNo);
CREATE INDEX IX_JHReOrder_StoreNo ON JHReOrder (StoreNo);
CREATE TABLE JHReOrderDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES JHReOrder (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    OrigPrice DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    BuyAmount DECIMAL(18,4),
    RelateOrderNo VARCHAR(20),
    OrderSerialNo INTEGER,
    InStoreQty DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_JHReOrderDetail_GoodsNo ON JHReOrderDetail (GoodsNo);
CREATE INDEX IX_JHReOrderDetail_RelateOrderNo ON JHReOrderDetail (RelateOrderNo, OrderSerialNo);
CREATE TABLE JHReOrderDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    InStoreQty DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES JHReOrderDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Sales return order
CREATE TABLE XSReOrder (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    ClientNo VARCHAR(20),
    StoreNo VARCHAR(20),
    PreAmount DECIMAL(18,4),
    RePayType VARCHAR(20),
    Amount DECIMAL(18,4),
    SaleAmount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    RecordCount INTEGER,
    SettleTypeFlag SMALLINT DEFAULT 0 CHECK (SettleTypeFlag BETWEEN 0 AND 3),
    FinishFlag SMALLINT DEFAULT 0,
    StopFlag SMALLINT DEFAULT 0,
    ReturnOrderNo VARCHAR(20),
    CKXSCheckOrderNo VARCHAR(20),
    XSReceiveOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_XSReOrder_OrderDate ON XSReOrder (OrderDate);
CREATE INDEX IX_XSReOrder_ClientNo ON XSReOrder (ClientNo);
CREATE INDEX IX_XSReOrder_StoreNo ON XSReOrder (StoreNo);
CREATE TABLE XSReOrderDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES XSReOrder (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    OrigPrice DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    SaleAmount DECIMAL(18,4),
    RelateOrderNo VARCHAR(20),
    OrderSerialNo INTEGER,
    OutStoreQty DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_XSReOrderDetail_GoodsNo ON XSReOrderDetail (GoodsNo);
CREATE INDEX IX_XSReOrderDetail_RelateOrderNo ON XSReOrderDetail (RelateOrderNo, OrderSerialNo);
CREATE TABLE XSReOrderDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    OutStoreQty DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES XSReOrderDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Purchase stock bill
CREATE TABLE CKJHCheck (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    SupplierNo VARCHAR(20) REFERENCES JBSupplier (SupplierNo) DEFERRABLE INITIALLY DEFERRED,
    StoreNo VARCHAR(20) REFERENCES JBStore (StoreNo) DEFERRABLE INITIALLY DEFERRED,
    Amount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    PatchAmount DECIMAL(18,4),
    PayAmount DECIMAL(18,4),
    AdjustAmount DECIMAL(18,4),
    CollateType SMALLINT DEFAULT 0,
    RePayType VARCHAR(20),
    InOutTypeNo SMALLINT DEFAULT 0 CHECK (InOutTypeNo IN (0, 1, 2)),
    RecordCount INTEGER,
    BillOrderNo VARCHAR(20),
    JHPayOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_CKJHCheck_OrderDate ON CKJHCheck (OrderDate);
CREATE INDEX IX_CKJHCheck_SupplierNo ON CKJHCheck (SupplierNo);
CREATE INDEX IX_CKJHCheck_StoreNo ON CKJHCheck (StoreNo);
CREATE TABLE CKJHCheckDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKJHCheck (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20) REFERENCES JBGoods (GoodsNo) DEFERRABLE INITIALLY DEFERRED,
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    OrigPrice DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    BuyAmount DECIMAL(18,4),
    PatchPrice DECIMAL(18,4),
    PatchAmount DECIMAL(18,4),
    RelatedOrderNo VARCHAR(20),
    OrderSerialNo INTEGER,
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKJHCheckDetail_GoodsNo ON CKJHCheckDetail (GoodsNo);
CREATE INDEX IX_CKJHCheckDetail_RelatedOrderNo ON CKJHCheckDetail (RelatedOrderNo, OrderSerialNo);
CREATE TABLE CKJHCheckDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKJHCheckDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Sales stock bill
CREATE TABLE CKXSCheck (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    ClientNo VARCHAR(20) REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    StoreNo VARCHAR(20) REFERENCES JBStore (StoreNo) DEFERRABLE INITIALLY DEFERRED,
    Amount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    PatchAmount DECIMAL(18,4),
    PayAmount DECIMAL(18,4),
    AdjustAmount DECIMAL(18,4),
    CollateType SMALLINT DEFAULT 0,
    RePayType VARCHAR(20),
    InOutTypeNo SMALLINT DEFAULT 0 CHECK (InOutTypeNo IN (0, 1, 2)),
    RecordCount INTEGER,
    BillOrderNo VARCHAR(20),
    XSReceiveOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_CKXSCheck_OrderDate ON CKXSCheck (OrderDate);
CREATE INDEX IX_CKXSCheck_ClientNo ON CKXSCheck (ClientNo);
CREATE INDEX IX_CKXSCheck_StoreNo ON CKXSCheck (StoreNo);
CREATE TABLE CKXSCheckDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKXSCheck (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20) REFERENCES JBGoods (GoodsNo) DEFERRABLE INITIALLY DEFERRED,
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    OrigPrice DECIMAL(18,4),
    Discount DECIMAL(18,4),
    TaxRate DECIMAL(18,4),
    TaxAmount DECIMAL(18,4),
    SaleAmount DECIMAL(18,4),
    PatchPrice DECIMAL(18,4),
    PatchAmount DECIMAL(18,4),
    RelatedOrderNo VARCHAR(20),
    OrderSerialNo INTEGER,
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKXSCheckDetail_GoodsNo ON CKXSCheckDetail (GoodsNo);
CREATE INDEX IX_CKXSCheckDetail_RelatedOrderNo ON CKXSCheckDetail (RelatedOrderNo, OrderSerialNo);
CREATE TABLE CKXSCheckDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKXSCheckDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Purchase expense bill
CREATE TABLE JHExpense (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    SupplierNo VARCHAR(20),
    ExpenseType VARCHAR(50),
    Amount DECIMAL(18,4),
    PayAmount DECIMAL(18,4),
    AdjustAmount DECIMAL(18,4),
    CollateType SMALLINT DEFAULT 0,
    RePayType VARCHAR(20),
    JHPayOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_JHExpense_OrderDate ON JHExpense (OrderDate);
CREATE INDEX IX_JHExpense_SupplierNo ON JHExpense (SupplierNo);
CREATE TABLE JHExpenseDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES JHExpense (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    ExpenseNo VARCHAR(20),
    Amount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);

-- Sales expense bill
CREATE TABLE XSExpense (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    ClientNo VARCHAR(20),
    ExpenseType VARCHAR(50),
    Amount DECIMAL(18,4),
    PayAmount DECIMAL(18,4),
    AdjustAmount DECIMAL(18,4),
    CollateType SMALLINT DEFAULT 0,
    RePayType VARCHAR(20),
    XSReceiveOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_XSExpense_OrderDate ON XSExpense (OrderDate);
CREATE INDEX IX_XSExpense_ClientNo ON XSExpense (ClientNo);
CREATE TABLE XSExpenseDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES XSExpense (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    ExpenseNo VARCHAR(20),
    Amount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);

-- Supplier payment bill
CREATE TABLE JHPay (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    SupplierNo VARCHAR(20),
    PayType INTEGER DEFAULT 1 CHECK (PayType BETWEEN 1 AND 5),
    RePayType VARCHAR(20),
    BankNo VARCHAR(20),
    Amount DECIMAL(18,4),
    TAdjustAmount DECIMAL(18,4),
    LastAmount DECIMAL(18,4),
    RecordCount INTEGER,
    BillOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_JHPay_OrderDate ON JHPay (OrderDate);
CREATE INDEX IX_JHPay_SupplierNo ON JHPay (SupplierNo);
CREATE TABLE JHPayDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES JHPay (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    PayOrderNo VARCHAR(20),
    TableType VARCHAR(50),
    NeedPayAmount DECIMAL(18,4),
    RealPayAmount DECIMAL(18,4),
    NowCollated DECIMAL(18,4),
    Adjust DECIMAL(18,4),
    Amount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_JHPayDetail_PayOrderNo ON JHPayDetail (PayOrderNo);

-- Customer receipt bill
CREATE TABLE XSReceive (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    ClientNo VARCHAR(20),
    PayType INTEGER DEFAULT 1 CHECK (PayType BETWEEN 1 AND 5),
    RePayType VARCHAR(20),
    BankNo VARCHAR(20),
    Amount DECIMAL(18,4),
    TAdjustAmount DECIMAL(18,4),
    LastAmount DECIMAL(18,4),
    RecordCount INTEGER,
    BillOrderNo VARCHAR(20),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_XSReceive_OrderDate ON XSReceive (OrderDate);
CREATE INDEX IX_XSReceive_ClientNo ON XSReceive (ClientNo);
CREATE TABLE XSReceiveDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES XSReceive (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    PayOrderNo VARCHAR(20),
    TableType VARCHAR(50),
    NeedPayAmount DECIMAL(18,4),
    RealPayAmount DECIMAL(18,4),
    NowCollated DECIMAL(18,4),
    Adjust DECIMAL(18,4),
    Amount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_XSReceiveDetail_PayOrderNo ON XSReceiveDetail (PayOrderNo);

-- Stock transfer bill
CREATE TABLE CKMove (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    OutStoreNo VARCHAR(20),
    InStoreNo VARCHAR(20),
    Amount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_CKMove_OrderDate ON CKMove (OrderDate);
CREATE INDEX IX_CKMove_OutStoreNo ON CKMove (OutStoreNo);
CREATE INDEX IX_CKMove_InStoreNo ON CKMove (InStoreNo);
CREATE TABLE CKMoveDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKMove (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKMoveDetail_GoodsNo ON CKMoveDetail (GoodsNo);
CREATE TABLE CKMoveDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKMoveDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Other in/out bill
CREATE TABLE CKOtherInOut (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    InOutFlag SMALLINT DEFAULT 0 CHECK (InOutFlag IN (0, 1)),
    InOutTypeNo VARCHAR(20),
    Amount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_CKOtherInOut_OrderDate ON CKOtherInOut (OrderDate);
CREATE INDEX IX_CKOtherInOut_StoreNo ON CKOtherInOut (StoreNo);
CREATE TABLE CKOtherInOutDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKOtherInOut (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKOtherInOutDetail_GoodsNo ON CKOtherInOutDetail (GoodsNo);
CREATE TABLE CKOtherInOutDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKOtherInOutDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Assembly bill
CREATE TABLE CKCombine (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    GoodsNo VARCHAR(20),
    ColorNo VARCHAR(20),
    SizeNo VARCHAR(20),
    Quantity DECIMAL(18,3),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Amount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_CKCombine_OrderDate ON CKCombine (OrderDate);
CREATE INDEX IX_CKCombine_StoreNo ON CKCombine (StoreNo);
CREATE TABLE CKCombineDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKCombine (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKCombineDetail_GoodsNo ON CKCombineDetail (GoodsNo);
CREATE TABLE CKCombineDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKCombineDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Split bill
CREATE TABLE CKDepart (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    GoodsNo VARCHAR(20),
    ColorNo VARCHAR(20),
    SizeNo VARCHAR(20),
    Quantity DECIMAL(18,3),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Amount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_CKDepart_OrderDate ON CKDepart (OrderDate);
CREATE INDEX IX_CKDepart_StoreNo ON CKDepart (StoreNo);
CREATE TABLE CKDepartDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKDepart (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKDepartDetail_GoodsNo ON CKDepartDetail (GoodsNo);
CREATE TABLE CKDepartDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKDepartDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Opening-stock bill
CREATE TABLE CKInitStore (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    Amount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_CKInitStore_OrderDate ON CKInitStore (OrderDate);
CREATE INDEX IX_CKInitStore_StoreNo ON CKInitStore (StoreNo);
CREATE TABLE CKInitStoreDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKInitStore (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKInitStoreDetail_GoodsNo ON CKInitStoreDetail (GoodsNo);
CREATE TABLE CKInitStoreDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKInitStoreDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Loss bill
CREATE TABLE CKLose (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    Amount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_CKLose_OrderDate ON CKLose (OrderDate);
CREATE INDEX IX_CKLose_StoreNo ON CKLose (StoreNo);
CREATE TABLE CKLoseDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKLose (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKLoseDetail_GoodsNo ON CKLoseDetail (GoodsNo);
CREATE TABLE CKLoseDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKLoseDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Stocktaking bill
CREATE TABLE CKCheck (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    Amount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    BeginTime VARCHAR(50),
    EndTime VARCHAR(50),
    WholeOrderNo VARCHAR(20)
);
CREATE INDEX IX_CKCheck_OrderDate ON CKCheck (OrderDate);
CREATE INDEX IX_CKCheck_StoreNo ON CKCheck (StoreNo);
CREATE TABLE CKCheckDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKCheck (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    AccountQuantity DECIMAL(18,3),
    RealQuantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKCheckDetail_GoodsNo ON CKCheckDetail (GoodsNo);
CREATE TABLE CKCheckDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    AccountQuantity DECIMAL(18,3),
    RealQuantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKCheckDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Whole-warehouse stocktaking bill
CREATE TABLE CKWholeCheck (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    Amount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    BeginTime VARCHAR(50),
    EndTime VARCHAR(50),
    WholeOrderNo VARCHAR(20)
);
CREATE INDEX IX_CKWholeCheck_OrderDate ON CKWholeCheck (OrderDate);
CREATE INDEX IX_CKWholeCheck_StoreNo ON CKWholeCheck (StoreNo);
CREATE TABLE CKWholeCheckDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKWholeCheck (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    AccountQuantity DECIMAL(18,3),
    RealQuantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKWholeCheckDetail_GoodsNo ON CKWholeCheckDetail (GoodsNo);
CREATE TABLE CKWholeCheckDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    AccountQuantity DECIMAL(18,3),
    RealQuantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKWholeCheckDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Count-input bill
CREATE TABLE CKSaveCheck (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    Amount DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    BeginTime VARCHAR(50),
    EndTime VARCHAR(50),
    WholeOrderNo VARCHAR(20)
);
CREATE INDEX IX_CKSaveCheck_OrderDate ON CKSaveCheck (OrderDate);
CREATE INDEX IX_CKSaveCheck_StoreNo ON CKSaveCheck (StoreNo);
CREATE TABLE CKSaveCheckDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKSaveCheck (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    AccountQuantity DECIMAL(18,3),
    RealQuantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKSaveCheckDetail_GoodsNo ON CKSaveCheckDetail (GoodsNo);
CREATE TABLE CKSaveCheckDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    AccountQuantity DECIMAL(18,3),
    RealQuantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKSaveCheckDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Master production plan
CREATE TABLE SCMPlan (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    GoodsNo VARCHAR(20),
    Quantity DECIMAL(18,3),
    SOQuantity DECIMAL(18,3),
    ManuQuantity DECIMAL(18,3),
    CKPrice DECIMAL(18,4),
    FinishDate DATETIME,
    StopFlag SMALLINT DEFAULT 0,
    CombineFlag SMALLINT DEFAULT 0
);
CREATE INDEX IX_SCMPlan_OrderDate ON SCMPlan (OrderDate);

-- Manufacture order
CREATE TABLE SCManuOrder (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    MPlanOrderNo VARCHAR(20),
    GoodsNo VARCHAR(20),
    ManuQuantity DECIMAL(18,3),
    InStoreQty DECIMAL(18,3),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    BeginDate DATETIME,
    EndDate DATETIME,
    InAllFlag SMALLINT DEFAULT 0,
    CombineFlag SMALLINT DEFAULT 0
);
CREATE INDEX IX_SCManuOrder_OrderDate ON SCManuOrder (OrderDate);
CREATE TABLE SCManuOrderDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES SCManuOrder (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    ScaleMaterials DECIMAL(18,3),
    TakeQuantity DECIMAL(18,3),
    UsedQty DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_SCManuOrderDetail_GoodsNo ON SCManuOrderDetail (GoodsNo);

-- Material take bill
CREATE TABLE SCTakeMaterial (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    CKAmount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_SCTakeMaterial_OrderDate ON SCTakeMaterial (OrderDate);
CREATE INDEX IX_SCTakeMaterial_StoreNo ON SCTakeMaterial (StoreNo);
CREATE TABLE SCTakeMaterialDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES SCTakeMaterial (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    RelatedOrderNo VARCHAR(20),
    OrderSerialNo INTEGER,
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_SCTakeMaterialDetail_GoodsNo ON SCTakeMaterialDetail (GoodsNo);
CREATE INDEX IX_SCTakeMaterialDetail_RelatedOrderNo ON SCTakeMaterialDetail (RelatedOrderNo, OrderSerialNo);
CREATE TABLE SCTakeMaterialDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES SCTakeMaterialDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Material return bill
CREATE TABLE SCReturnMaterial (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    CKAmount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_SCReturnMaterial_OrderDate ON SCReturnMaterial (OrderDate);
CREATE INDEX IX_SCReturnMaterial_StoreNo ON SCReturnMaterial (StoreNo);
CREATE TABLE SCReturnMaterialDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES SCReturnMaterial (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    RelatedOrderNo VARCHAR(20),
    OrderSerialNo INTEGER,
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_SCReturnMaterialDetail_GoodsNo ON SCReturnMaterialDetail (GoodsNo);
CREATE INDEX IX_SCReturnMaterialDetail_RelatedOrderNo ON SCReturnMaterialDetail (RelatedOrderNo, OrderSerialNo);
CREATE TABLE SCReturnMaterialDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES SCReturnMaterialDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Finished-goods receipt
CREATE TABLE SCInStoreOrder (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    StoreNo VARCHAR(20),
    ManuOrderNo VARCHAR(20),
    CKAmount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_SCInStoreOrder_OrderDate ON SCInStoreOrder (OrderDate);
CREATE INDEX IX_SCInStoreOrder_StoreNo ON SCInStoreOrder (StoreNo);
CREATE TABLE SCInStoreOrderDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES SCInStoreOrder (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Unit VARCHAR(20),
    UnitRate DECIMAL(18,3),
    UnitQuantity DECIMAL(18,3),
    UnitPrice DECIMAL(18,4),
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    CKPrice DECIMAL(18,4),
    CKAmount DECIMAL(18,4),
    Memo VARCHAR(500),
    RelateOrderNo VARCHAR(20),
    OrderSerialNo INTEGER,
    ManuQuantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_SCInStoreOrderDetail_GoodsNo ON SCInStoreOrderDetail (GoodsNo);
CREATE INDEX IX_SCInStoreOrderDetail_RelateOrderNo ON SCInStoreOrderDetail (RelateOrderNo, OrderSerialNo);
CREATE TABLE SCInStoreOrderDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES SCInStoreOrderDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- Account transfer bill
CREATE TABLE CWBank (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    Amount DECIMAL(18,4),
    RedFlag SMALLINT DEFAULT 0,
    RedMan VARCHAR(50),
    RedDate DATETIME,
    HasRed SMALLINT DEFAULT 0
);
CREATE INDEX IX_CWBank_OrderDate ON CWBank (OrderDate);
CREATE TABLE CWBankDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CWBank (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    OutRePayType VARCHAR(20),
    InRePayType VARCHAR(20),
    Amount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);

-- Cost-price adjustment bill
CREATE TABLE CKAdjustPc (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    Operator VARCHAR(50),
    DepartmentNo VARCHAR(20),
    EmployeeNo VARCHAR(20),
    Memo VARCHAR(500),
    CheckFlag SMALLINT DEFAULT 0,
    CheckMan VARCHAR(50),
    CheckDate DATETIME,
    Amount DECIMAL(18,4)
);
CREATE INDEX IX_CKAdjustPc_OrderDate ON CKAdjustPc (OrderDate);
CREATE TABLE CKAdjustPcDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKAdjustPc (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20),
    Quantity DECIMAL(18,3),
    CKOPrice DECIMAL(18,4),
    CkNPrice DECIMAL(18,4),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    Memo VARCHAR(500),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKAdjustPcDetail_GoodsNo ON CKAdjustPcDetail (GoodsNo);

-- A row for each record whose number begins with the organisation code: goods keys, bill
-- numbers and till sales. Once one exists the code can no longer change.
CREATE VIEW V_CheckUsedFlag AS
SELECT GoodsNo AS UsedNo FROM JBGoods
UNION ALL SELECT OrderNo FROM CKJHCheck
UNION ALL SELECT OrderNo FROM CKXSCheck
UNION ALL SELECT OrderNo FROM QTSaleOrder;
