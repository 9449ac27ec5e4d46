-- Catalogue rows, modules and data dictionary of the employees, departments, warehouses,
-- brands and goods types, and of the goods pick dialog.
--
-- Every dictionary text names its main table a and ends with "WHERE (%s)": lists, pick
-- dialogs and editors put their condition into the parentheses and append their own filters
-- after it. The lists join the type table so that an unqualified AutoCode is the type's path
-- code; columns that the main table shares with a joined table are qualified by the callers.

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBDepartMent', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBEmployee', 1, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBStore', 2, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBBrand', 1, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBGoodsType', 1, 1, 0);

-- The employee list is also the list of the shops' shopping guides.
INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00010001', 'frmEmployeeInfo', 'Employee', 1, '0001'),
('00010002', 'frmDepartMent', 'Department', 1, '0001'),
('00010008', 'frmStoreInfo', 'Warehouse', 1, '0001'),
('00010009', 'frmBrandInfo', 'Brand', 1, '0001'),
('00010010', 'frmGoodsType', 'Goods Type', 1, '0001'),
('00020001', 'frmEmployeeInfo', 'Shopping guide', 0, '0002');

INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SQLEmployee', 'Employee', 'Basic Data', 1,
 'SELECT a.*, d.DepartmentCode, d.DepartmentName, d.AutoCode FROM JBEmployee a LEFT JOIN JBDepartMent d ON d.DepartmentNo = a.DepartmentNo WHERE (%s)'),
('SQLStore', 'Warehouse', 'Basic Data', 1,
 'SELECT a.*, e.EmployeeCode, e.EmployeeName FROM JBStore a LEFT JOIN JBEmployee e ON e.EmployeeNo = a.EmployeeNo WHERE (%s)'),
('SQLBrand', 'Brand', 'Basic Data', 1,
 'SELECT a.* FROM JBBrand a WHERE (%s)'),
('SQLSelectEmployee', 'Choose employee', 'Choose Data', 1,
 'SELECT a.*, d.DepartmentName, d.AutoCode FROM JBEmployee a LEFT JOIN JBDepartMent d ON d.DepartmentNo = a.DepartmentNo WHERE (%s)'),
('SQLSelectStore', 'Choose warehouse', 'Choose Data', 1,
 'SELECT a.* FROM JBStore a WHERE (%s)'),
('SQLSelectGoods', 'Choose goods', 'Choose Data', 1,
 'SELECT a.GoodsNo, a.GoodsCode, a.GoodsName, a.GoodsTypeNo, a.BrandNo, a.BarCode, a.Model, a.Clolor, a.BaseUnit, a.BRefPrice, a.SRefPrice, a.MemberPrice, a.StopFlag, a.Memo, t.GoodsTypeName, t.AutoCode, b.BrandName FROM JBGoods a LEFT JOIN JBGoodsType t ON t.GoodsTypeNo = a.GoodsTypeNo LEFT JOIN JBBrand b ON b.BrandNo = a.BrandNo WHERE (%s)');

-- Columns: SerialNo, field, caption, width, ReadFlag, VisibleFlag, FixFlag, KeyFlag. The key
-- column is hidden and not offered in the column settings.
INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SQLEmployee', 1, 'EmployeeNo', 'Employee No', 80, 1, 0, 1, 1),
('SQLEmployee', 2, 'EmployeeCode', 'Code', 80, 1, 1, 0, 0),
('SQLEmployee', 3, 'EmployeeName', 'Name', 100, 1, 1, 0, 0),
('SQLEmployee', 4, 'DepartmentName', 'Department', 100, 1, 1, 0, 0),
('SQLEmployee', 5, 'Sex', 'Sex', 50, 1, 1, 0, 0),
('SQLEmployee', 6, 'Age', 'Age', 50, 1, 1, 0, 0),
('SQLEmployee', 7, 'Duty', 'Position', 90, 1, 1, 0, 0),
('SQLEmployee', 8, 'Telephoe', 'Telephone', 100, 1, 1, 0, 0),
('SQLEmployee', 9, 'MobilePhone', 'Mobile Phone', 100, 1, 1, 0, 0),
('SQLEmployee', 10, 'CountermanFlag', 'Seller', 50, 1, 1, 0, 0),
('SQLEmployee', 11, 'QTEmployeeFlag', 'Shopping guide', 90, 1, 1, 0, 0),
('SQLEmployee', 12, 'StopFlag', 'Not used', 60, 1, 1, 0, 0),
('SQLEmployee', 13, 'Diploma', 'Diploma', 90, 1, 0, 0, 0),
('SQLEmployee', 14, 'BirthDay', 'Birthday', 90, 1, 0, 0, 0),
('SQLEmployee', 15, 'JoinDate', 'Join Date', 90, 1, 0, 0, 0),
('SQLEmployee', 16, 'IdCard', 'ID Card', 130, 1, 0, 0, 0),
('SQLEmployee', 17, 'Email', 'Email', 120, 1, 0, 0, 0),
('SQLEmployee', 18, 'Fax', 'Fax', 100, 1, 0, 0, 0),
('SQLEmployee', 19, 'Wage', 'Wage', 80, 1, 0, 0, 0),
('SQLEmployee', 20, 'TSRate', 'Royalty rate(%)', 90, 1, 0, 0, 0),
('SQLEmployee', 21, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SQLStore', 1, 'StoreNo', 'Warehouse No', 80, 1, 0, 1, 1),
('SQLStore', 2, 'StoreCode', 'Code', 80, 1, 1, 0, 0),
('SQLStore', 3, 'StoreName', 'Name', 150, 1, 1, 0, 0),
('SQLStore', 4, 'Place', 'Location', 150, 1, 1, 0, 0),
('SQLStore', 5, 'LAndHeight', 'Acreage', 80, 1, 1, 0, 0),
('SQLStore', 6, 'EmployeeName', 'Keeper', 90, 1, 1, 0, 0),
('SQLStore', 7, 'StopFlag', 'Not used', 60, 1, 1, 0, 0),
('SQLStore', 8, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SQLBrand', 1, 'BrandNo', 'Brand No', 80, 1, 0, 1, 1),
('SQLBrand', 2, 'BrandCode', 'Code', 80, 1, 1, 0, 0),
('SQLBrand', 3, 'BrandName', 'Name', 130, 1, 1, 0, 0),
('SQLBrand', 4, 'ProduceArea', 'Producing area', 100, 1, 1, 0, 0),
('SQLBrand', 5, 'ProducerName', 'Manufacturer', 150, 1, 1, 0, 0),
('SQLBrand', 6, 'LegName', 'Legal person', 80, 1, 1, 0, 0),
('SQLBrand', 7, 'Telephone', 'Telephone', 100, 1, 1, 0, 0),
('SQLBrand', 8, 'Fax', 'Fax', 100, 1, 0, 0, 0),
('SQLBrand', 9, 'Email', 'Email', 120, 1, 0, 0, 0),
('SQLBrand', 10, 'Url', 'Web site', 120, 1, 0, 0, 0),
('SQLBrand', 11, 'StopFlag', 'Not used', 60, 1, 1, 0, 0),
('SQLBrand', 12, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SQLSelectEmployee', 1, 'EmployeeNo', 'Employee No', 80, 1, 0, 1, 1),
('SQLSelectEmployee', 2, 'EmployeeCode', 'Code', 80, 1, 1, 0, 0),
('SQLSelectEmployee', 3, 'EmployeeName', 'Name', 100, 1, 1, 0, 0),
('SQLSelectEmployee', 4, 'DepartmentName', 'Department', 100, 1, 1, 0, 0),
('SQLSelectEmployee', 5, 'Duty', 'Position', 90, 1, 1, 0, 0),
('SQLSelectEmployee', 6, 'MobilePhone', 'Mobile Phone', 100, 1, 1, 0, 0),
('SQLSelectEmployee', 7, 'CountermanFlag', 'Seller', 50, 1, 1, 0, 0),
('SQLSelectStore', 1, 'StoreNo', 'Warehouse No', 80, 1, 0, 1, 1),
('SQLSelectStore', 2, 'StoreCode', 'Code', 80, 1, 1, 0, 0),
('SQLSelectStore', 3, 'StoreName', 'Name', 150, 1, 1, 0, 0),
('SQLSelectStore', 4, 'Place', 'Location', 150, 1, 1, 0, 0),
('SQLSelectStore', 5, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SQLSelectGoods', 1, 'GoodsNo', 'Goods No', 80, 1, 0, 1, 1),
('SQLSelectGoods', 2, 'GoodsCode', 'Code', 100, 1, 1, 0, 0),
('SQLSelectGoods', 3, 'GoodsName', 'Name', 160, 1, 1, 0, 0),
('SQLSelectGoods', 4, 'GoodsTypeName', 'Goods Type', 100, 1, 1, 0, 0),
('SQLSelectGoods', 5, 'BrandName', 'Brand', 90, 1, 1, 0, 0),
('SQLSelectGoods', 6, 'BarCode', 'Barcode', 110, 1, 1, 0, 0),
('SQLSelectGoods', 7, 'Model', 'Model', 90, 1, 1, 0, 0),
('SQLSelectGoods', 8, 'Clolor', 'Colour', 70, 1, 1, 0, 0),
('SQLSelectGoods', 9, 'BaseUnit', 'Unit', 50, 1, 1, 0, 0),
('SQLSelectGoods', 10, 'BRefPrice', 'Purchase price', 90, 1, 1, 0, 0),
('SQLSelectGoods', 11, 'SRefPrice', 'Sales price', 90, 1, 1, 0, 0),
('SQLSelectGoods', 12, 'MemberPrice', 'Member price', 90, 1, 0, 0, 0),
('SQLSelectGoods', 13, 'Memo', 'Memo', 150, 1, 0, 0, 0);

-- The user-defined columns start as the designer's.
UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
WHERE DataNo IN ('SQLEmployee', 'SQLStore', 'SQLBrand', 'SQLSelectEmployee', 'SQLSelectStore', 'SQLSelectGoods');

-- Fields of the query-condition dialog. DataType: 1 text, 2 number, 3 date, 4 type path,
-- 5 code as text, 6 code as number; TypeValue 1 typed, 2 date range, 15 employee picker,
-- 26 department tree. Flags count a missing value as 0.
INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES
('frmEmployeeInfo', 'a.EmployeeCode', 'Code', 1, 1, 0),
('frmEmployeeInfo', 'a.EmployeeName', 'Name', 1, 1, 0),
('frmEmployeeInfo', 'd.AutoCode', 'Department', 4, 26, 0),
('frmEmployeeInfo', 'a.Sex', 'Sex', 1, 1, 0),
('frmEmployeeInfo', 'a.Age', 'Age', 2, 1, 0),
('frmEmployeeInfo', 'a.Duty', 'Position', 1, 1, 0),
('frmEmployeeInfo', 'a.Diploma', 'Diploma', 1, 1, 0),
('frmEmployeeInfo', 'a.Telephoe', 'Telephone', 1, 1, 0),
('frmEmployeeInfo', 'a.MobilePhone', 'Mobile Phone', 1, 1, 0),
('frmEmployeeInfo', 'a.BirthDay', 'Birthday', 3, 2, 0),
('frmEmployeeInfo', 'a.JoinDate', 'Join Date', 3, 2, 0),
('frmEmployeeInfo', 'a.Wage', 'Wage', 2, 1, 0),
('frmEmployeeInfo', 'COALESCE(a.CountermanFlag, 0)', 'Seller', 6, 1, 0),
('frmEmployeeInfo', 'COALESCE(a.QTEmployeeFlag, 0)', 'Shopping guide', 6, 1, 0),
('frmEmployeeInfo', 'COALESCE(a.StopFlag, 0)', 'Not used', 6, 1, 0),
('frmStoreInfo', 'a.StoreCode', 'Code', 1, 1, 0),
('frmStoreInfo', 'a.StoreName', 'Name', 1, 1, 0),
('frmStoreInfo', 'a.Place', 'Location', 1, 1, 0),
('frmStoreInfo', 'a.EmployeeNo', 'Keeper', 5, 15, 0),
('frmStoreInfo', 'COALESCE(a.StopFlag, 0)', 'Not used', 6, 1, 0),
('frmBrandInfo', 'a.BrandCode', 'Code', 1, 1, 0),
('frmBrandInfo', 'a.BrandName', 'Name', 1, 1, 0),
('frmBrandInfo', 'a.ProduceArea', 'Producing area', 1, 1, 0),
('frmBrandInfo', 'a.ProducerName', 'Manufacturer', 1, 1, 0),
('frmBrandInfo', 'COALESCE(a.StopFlag, 0)', 'Not used', 6, 1, 0);
