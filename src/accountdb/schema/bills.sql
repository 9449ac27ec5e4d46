-- Purchase (stock-in) and sales (stock-out) bills with their lines and colour/size lines, as
-- far as the price lookups, the colour x size summaries and the barcode labels read them.

CREATE TABLE CKJHCheck (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    SupplierNo VARCHAR(20) REFERENCES JBSupplier (SupplierNo) DEFERRABLE INITIALLY DEFERRED,
    StoreNo VARCHAR(20) REFERENCES JBStore (StoreNo) DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX IX_CKJHCheck_SupplierNo ON CKJHCheck (SupplierNo);

CREATE TABLE CKJHCheckDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKJHCheck (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20) REFERENCES JBGoods (GoodsNo) DEFERRABLE INITIALLY DEFERRED,
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKJHCheckDetail_GoodsNo ON CKJHCheckDetail (GoodsNo);

CREATE TABLE CKXSCheck (
    OrderNo VARCHAR(20) NOT NULL PRIMARY KEY,
    OrderDate DATETIME,
    ClientNo VARCHAR(20) REFERENCES JBClient (ClientNo) DEFERRABLE INITIALLY DEFERRED,
    StoreNo VARCHAR(20) REFERENCES JBStore (StoreNo) DEFERRABLE INITIALLY DEFERRED
);
CREATE INDEX IX_CKXSCheck_ClientNo ON CKXSCheck (ClientNo);

CREATE TABLE CKXSCheckDetail (
    OrderNo VARCHAR(20) NOT NULL REFERENCES CKXSCheck (OrderNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    GoodsNo VARCHAR(20) REFERENCES JBGoods (GoodsNo) DEFERRABLE INITIALLY DEFERRED,
    Quantity DECIMAL(18,3),
    Price DECIMAL(18,4),
    Amount DECIMAL(18,4),
    PRIMARY KEY (OrderNo, SerialNo)
);
CREATE INDEX IX_CKXSCheckDetail_GoodsNo ON CKXSCheckDetail (GoodsNo);

CREATE TABLE CKJHCheckDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKJHCheckDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

CREATE TABLE CKXSCheckDetailCS (
    OrderNo VARCHAR(20) NOT NULL,
    SerialNo INTEGER NOT NULL,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3),
    PRIMARY KEY (OrderNo, SerialNo, ColorNo, SizeNo),
    FOREIGN KEY (OrderNo, SerialNo) REFERENCES CKXSCheckDetail (OrderNo, SerialNo) DEFERRABLE INITIALLY DEFERRED
);

-- A row for each record whose number begins with the organisation code: goods keys, bill
-- numbers and till sales. Once one exists the code can no longer change.
CREATE VIEW V_CheckUsedFlag AS
SELECT GoodsNo AS UsedNo FROM JBGoods
UNION ALL SELECT OrderNo FROM CKJHCheck
UNION ALL SELECT OrderNo FROM CKXSCheck
UNION ALL SELECT OrderNo FROM QTSaleOrder;
