-- The barcodes of each colour and size of a goods, and one picture per goods and colour.
-- A barcode resolves to one goods, colour and size, so it is unique in the book (letter case
-- ignored). BarNo is empty for the rows rebuilt from the goods on every save, and a running
-- number for the rows an operator entered or imported, which the rebuild leaves alone.

CREATE TABLE JBClothBarcode (
    BarCode VARCHAR(50) NOT NULL PRIMARY KEY,
    GoodsNo VARCHAR(20) NOT NULL REFERENCES JBGoods (GoodsNo) DEFERRABLE INITIALLY DEFERRED,
    ColorNo VARCHAR(20) NOT NULL REFERENCES JBColor (ColorNo) DEFERRABLE INITIALLY DEFERRED,
    SizeNo VARCHAR(20) NOT NULL REFERENCES JBSize (SizeNo) DEFERRABLE INITIALLY DEFERRED,
    BarNo INTEGER
);
CREATE INDEX IX_JBClothBarcode_GoodsNo ON JBClothBarcode (GoodsNo, ColorNo, SizeNo);
-- Only the operator's rows are found by number; leaving the generated rows out keeps the index
-- small and keeps "BarNo IS NULL" (the rebuild's delete) on the GoodsNo index.
CREATE INDEX IX_JBClothBarcode_BarNo ON JBClothBarcode (BarNo) WHERE BarNo IS NOT NULL;

-- Picture holds JPEG data, null while the goods and colour have none.
CREATE TABLE JBGoodsPhoto (
    GoodsNo VARCHAR(20) NOT NULL REFERENCES JBGoods (GoodsNo) DEFERRABLE INITIALLY DEFERRED,
    ColorNo VARCHAR(20) NOT NULL REFERENCES JBColor (ColorNo) DEFERRABLE INITIALLY DEFERRED,
    Picture BLOB,
    PRIMARY KEY (GoodsNo, ColorNo)
);
