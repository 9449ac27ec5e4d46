-- Current stock per warehouse and goods, and per warehouse, goods, colour and size. Postings
-- change Quantity relatively or upsert on the primary key.

CREATE TABLE CKCurrStore (
    StoreNo VARCHAR(20) NOT NULL,
    GoodsNo VARCHAR(20) NOT NULL REFERENCES JBGoods (GoodsNo) DEFERRABLE INITIALLY DEFERRED,
    Quantity DECIMAL(18,3) DEFAULT 0,
    LoseQty DECIMAL(18,3) DEFAULT 0,
    PRIMARY KEY (StoreNo, GoodsNo)
);
CREATE INDEX IX_CKCurrStore_GoodsNo ON CKCurrStore (GoodsNo);

CREATE TABLE CKCurrStoreCS (
    StoreNo VARCHAR(20) NOT NULL,
    GoodsNo VARCHAR(20) NOT NULL REFERENCES JBGoods (GoodsNo) DEFERRABLE INITIALLY DEFERRED,
    ColorNo VARCHAR(20) NOT NULL,
    SizeNo VARCHAR(20) NOT NULL,
    Quantity DECIMAL(18,3) DEFAULT 0,
    PRIMARY KEY (StoreNo, GoodsNo, ColorNo, SizeNo)
);
CREATE INDEX IX_CKCurrStoreCS_GoodsNo ON CKCurrStoreCS (GoodsNo);
