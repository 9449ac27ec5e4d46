-- The login of the point-of-sale terminals on a PostgreSQL server. Every terminal keeps its
-- login in its settings file, so the role may do only what a terminal does: find its book in
-- the registry, read the master data, write sales, shift records and card effects, bind a
-- shop, change a cashier's password. Run once per server by its administrator:
--   psql -v book=<database of the POS book> -v password=<password> -f tovexpos.sql
-- (run again after a book was replaced: grants belong to the tables).

SELECT 'CREATE ROLE tovexpos LOGIN'
WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tovexpos') \gexec
ALTER ROLE tovexpos LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD :'password';

GRANT CONNECT ON DATABASE msdb TO tovexpos;
GRANT CONNECT ON DATABASE :"book" TO tovexpos;

\connect msdb
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM tovexpos;
GRANT SELECT (AccountNo, DBName, PosFlag) ON AccountInfo TO tovexpos;

\connect :"book"
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM tovexpos;

-- What a terminal reads: the master data it downloads, its options, notices and stock, the
-- organisation, and the probe of a live connection.
GRANT SELECT ON JBStore, JBEmployee, JBGoods, QTVoucher, QTShop, QTShopTem, QTCards, QTCashier,
    JBClothBarCode, JBCGroup, JBCGroupDetail, JBSGroup, JBSGroupDetail, JBGoodsType, JBColor, JBSize,
    QTCashierRight, QTCardDiscount, QTSysSet, JBOrgan, FZAffiche, CKCurrStoreCS, QTSaleOrder,
    QTSaleOrderDetail, QTOnOverOrder, QTADDCardAmount TO tovexpos;
-- The administrators' names and password hashes: clearing a terminal needs one to confirm.
GRANT SELECT (UserNo, UserName, Password, SystemFlag) ON JBUser TO tovexpos;

-- What it writes: bills and their lines, shift records, card top-ups.
GRANT INSERT ON QTSaleOrder, QTSaleOrderDetail, QTOnOverOrder, QTADDCardAmount TO tovexpos;

-- What it changes, column by column: card totals and balances, used vouchers, the shop it
-- binds, a cashier's own password, the promotion quantities sold.
GRANT UPDATE (TotalSaleCount, TotalSaleAmount, PointTotal, Amount, Password, DownLogNo) ON QTCards TO tovexpos;
GRANT UPDATE (IsBack, DownLogNo) ON QTVoucher TO tovexpos;
GRANT UPDATE (IsRegist) ON QTShop TO tovexpos;
GRANT UPDATE (Password) ON QTCashier TO tovexpos;
GRANT UPDATE (FinishSaleQty, SalesType) ON JBGoods TO tovexpos;
