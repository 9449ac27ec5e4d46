-- The query windows read the tables of the documents they list; they have none of their own.

-- The defaults the mobile clients read: one row. The chart columns hold "1" or "0".
CREATE TABLE MB_SysSet (
    AddGoodsCount INTEGER,
    RptLines INTEGER,
    Chart3D VARCHAR(1),
    ChartQuantityTotal VARCHAR(1),
    ChartBar VARCHAR(1),
    ChartMonth VARCHAR(1)
);
