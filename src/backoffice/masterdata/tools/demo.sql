-- The demo account book: the template book with a small shop's master data, for trying the
-- program out. Keys follow the counters of an organisation code "1" (1 + six digits), so the
-- records an operator adds next continue after them.

INSERT INTO JBDepartMent (DepartmentNo, DepartmentCode, DepartmentName, ParentNo, AutoCode) VALUES
 ('1000001', '01', '销售部', '0', '1000001'),
 ('1000002', '02', '采购部', '0', '1000002');

INSERT INTO JBEmployee (EmployeeNo, EmployeeCode, EmployeeName, DepartmentNo, Sex, CountermanFlag, StopFlag) VALUES
 ('1000001', '001', '王芳', '1000001', 'Fmale', 1, 0),
 ('1000002', '002', '李强', '1000002', 'Male', 1, 0);

INSERT INTO JBStore (StoreNo, StoreCode, StoreName, Place, EmployeeNo, StopFlag) VALUES
 ('1000001', '01', '总仓', '一号库房', '1000002', 0),
 ('1000002', '02', '门店仓', '南京路门店', '1000001', 0);

INSERT INTO JBSupplierType (SupplierTypeNo, SupplierTypeCode, SupplierTypeName, ParentNo, AutoCode) VALUES
 ('1000001', '01', '服装厂', '0', '1000001');
INSERT INTO JBSupplier (SupplierNo, SupplierCode, SupplierName, SupplierTypeNo, EmployeeNo, TelePhone, LinkMan, Address) VALUES
 ('1000001', 'S001', '东方服装厂', '1000001', '1000002', '021-55550101', '陈先生', '上海市东方路1号'),
 ('1000002', 'S002', '远航鞋业', '1000001', '1000002', '0571-55550202', '周女士', '杭州市远航路8号');

INSERT INTO JBClientType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) VALUES
 ('1000001', '01', '批发客户', '0', '1000001');
INSERT INTO JBClient (ClientNo, ClientCode, ClientName, TypeNo, EmployeeNo, TelePhone, LinkMan, Address) VALUES
 ('1000001', 'C001', '华联商场', '1000001', '1000001', '010-55550303', '刘经理', '北京市华联大街3号'),
 ('1000002', 'C002', '新世纪百货', '1000001', '1000001', '020-55550404', '黄经理', '广州市新世纪路6号');

INSERT INTO JBGoodsType (GoodsTypeNo, GoodsTypeCode, GoodsTypeName, ParentNo, AutoCode) VALUES
 ('1000001', '01', '上衣', '0', '1000001'),
 ('1000002', '02', '鞋类', '0', '1000002');

INSERT INTO JBColor (ColorNo, ColorCode, ColorName, SystemFlag) VALUES
 ('1000001', '01', '红色', 0),
 ('1000002', '02', '蓝色', 0),
 ('1000003', '03', '黑色', 0);
INSERT INTO JBSize (SizeNo, SizeCode, SizeName, Memo, SystemFlag) VALUES
 ('1000001', 'S', 'S', '1', 0),
 ('1000002', 'M', 'M', '2', 0),
 ('1000003', 'L', 'L', '3', 0),
 ('1000004', '39', '39', '4', 0),
 ('1000005', '40', '40', '5', 0),
 ('1000006', '41', '41', '6', 0);

INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('1000001', '基本色');
INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('1000001', '1000001'), ('1000001', '1000002'), ('1000001', '1000003');
INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES ('1000001', '服装尺码'), ('1000002', '鞋码');
INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES
 ('1000001', '1000001'), ('1000001', '1000002'), ('1000001', '1000003'),
 ('1000002', '1000004'), ('1000002', '1000005'), ('1000002', '1000006');

-- Goods in colours and sizes (CSOptions 3), one in sizes only (2) and one plain goods (0).
INSERT INTO JBGoods (GoodsNo, GoodsCode, GoodsName, GoodsTypeNo, BarCode, BarcodeType, CSOptions, CGroupNo, SGroupNo,
                     BaseUnit, BRefPrice, SRefPrice, MemberPrice, CostPrice, StopFlag) VALUES
 ('1000001', 'T1001', '纯棉T恤', '1000001', '6901001', 1, 3, '1000001', '1000001', '件', 35, 79, 69, 35, 0),
 ('1000002', 'J1002', '牛仔夹克', '1000001', '6901002', 1, 3, '1000001', '1000001', '件', 120, 259, 229, 120, 0),
 ('1000003', 'X2001', '运动鞋', '1000002', '6902001', 1, 2, '001', '1000002', '双', 150, 329, 299, 150, 0),
 ('1000004', 'W3001', '棉袜', '1000002', '6903001', 1, 0, '001', '001', '双', 5, 12, 10, 5, 0);
