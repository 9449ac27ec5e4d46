-- The colour/size lines of the purchase and sales bills as the colour x size summaries and
-- the in-and-out list read them. Amounts are quantity times the line's price.

CREATE VIEW v_CKJHDetailCS AS
SELECT h.OrderNo, h.OrderDate, h.StoreNo, d.SerialNo, d.GoodsNo, g.GoodsCode, g.GoodsName, g.BaseUnit,
       cs.ColorNo, c.ColorName, cs.SizeNo, s.SizeName, cs.Quantity,
       ROUND(cs.Quantity * COALESCE(d.Price, 0), 4) AS Amount, p.SupplierName, w.StoreName
FROM CKJHCheckDetailCS cs
JOIN CKJHCheckDetail d ON d.OrderNo = cs.OrderNo AND d.SerialNo = cs.SerialNo
JOIN CKJHCheck h ON h.OrderNo = d.OrderNo
JOIN JBGoods g ON g.GoodsNo = d.GoodsNo
JOIN JBColor c ON c.ColorNo = cs.ColorNo
JOIN JBSize s ON s.SizeNo = cs.SizeNo
LEFT JOIN JBSupplier p ON p.SupplierNo = h.SupplierNo
LEFT JOIN JBStore w ON w.StoreNo = h.StoreNo;

CREATE VIEW v_CKXSDetailCS AS
SELECT h.OrderNo, h.OrderDate, h.StoreNo, d.SerialNo, d.GoodsNo, g.GoodsCode, g.GoodsName, g.BaseUnit,
       cs.ColorNo, c.ColorName, cs.SizeNo, s.SizeName, cs.Quantity,
       ROUND(cs.Quantity * COALESCE(d.Price, 0), 4) AS Amount, k.ClientName, w.StoreName
FROM CKXSCheckDetailCS cs
JOIN CKXSCheckDetail d ON d.OrderNo = cs.OrderNo AND d.SerialNo = cs.SerialNo
JOIN CKXSCheck h ON h.OrderNo = d.OrderNo
JOIN JBGoods g ON g.GoodsNo = d.GoodsNo
JOIN JBColor c ON c.ColorNo = cs.ColorNo
JOIN JBSize s ON s.SizeNo = cs.SizeNo
LEFT JOIN JBClient k ON k.ClientNo = h.ClientNo
LEFT JOIN JBStore w ON w.StoreNo = h.StoreNo;

CREATE VIEW v_CKXSDetail AS
SELECT h.OrderNo, h.OrderDate, h.StoreNo, d.SerialNo, d.GoodsNo, g.GoodsCode, g.GoodsName, d.Quantity, d.Amount
FROM CKXSCheckDetail d
JOIN CKXSCheck h ON h.OrderNo = d.OrderNo
JOIN JBGoods g ON g.GoodsNo = d.GoodsNo;

-- Stock movements per warehouse, goods, colour and size: purchases in, sales out.
CREATE VIEW v_CKCSInOut AS
SELECT OrderDate, StoreNo, GoodsNo, ColorNo, SizeNo, Quantity AS InQty, 0 AS OutQty FROM v_CKJHDetailCS
UNION ALL
SELECT OrderDate, StoreNo, GoodsNo, ColorNo, SizeNo, 0 AS InQty, Quantity AS OutQty FROM v_CKXSDetailCS;
