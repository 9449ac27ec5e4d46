-- The default administrator, the kinds of right, the module groups with the rights their
-- modules offer, and the pseudo modules that carry single rights.
--
-- Keys: GroupNo equals the group's AutoCode (four digits per level); ModuleId is the
-- AutoCode of the module's group followed by a four-digit serial.

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('JBUser', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTOPRight', 3, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTModuleGroup', -3, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTModule', -2, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTSysRight', -3, 0, 1);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTGroupRight', -2, 0, 1);

-- No password: the first login asks for one.
INSERT INTO JBUser (UserNo, UserCode, UserName, Password, StopFlag, SystemFlag)
VALUES ('001', 'system', 'Administrator', '', 0, 1);

INSERT INTO XTSysRight (RightTypeNo, RightTypeName, AsRightName, SysFlag) VALUES ('1', 'Browse', 'bView', 1);
INSERT INTO XTSysRight (RightTypeNo, RightTypeName, AsRightName, SysFlag) VALUES ('2', 'Add', 'bAdd', 0);
INSERT INTO XTSysRight (RightTypeNo, RightTypeName, AsRightName, SysFlag) VALUES ('3', 'Modify', 'bEdit', 0);
INSERT INTO XTSysRight (RightTypeNo, RightTypeName, AsRightName, SysFlag) VALUES ('4', 'Delete', 'bDelete', 0);
INSERT INTO XTSysRight (RightTypeNo, RightTypeName, AsRightName, SysFlag) VALUES ('5', 'Audit', 'bCheck', 0);
INSERT INTO XTSysRight (RightTypeNo, RightTypeName, AsRightName, SysFlag) VALUES ('6', 'Anti-audit', 'bUnCheck', 0);
INSERT INTO XTSysRight (RightTypeNo, RightTypeName, AsRightName, SysFlag) VALUES ('7', 'Invalid', 'bRed', 0);
INSERT INTO XTSysRight (RightTypeNo, RightTypeName, AsRightName, SysFlag) VALUES ('8', 'Print', 'bPrint', 0);
INSERT INTO XTSysRight (RightTypeNo, RightTypeName, AsRightName, SysFlag) VALUES ('9', 'Export', 'bExcel', 0);

INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0001', 'Basic Data', '0', '0001', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0002', 'POS', '0', '0002', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0003', 'Purchase', '0', '0003', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0004', 'Sales', '0', '0004', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0005', 'Stock', '0', '0005', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0006', 'Produce', '0', '0006', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0007', 'Financial', '0', '0007', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0008', 'CRM', '0', '0008', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0009', 'Analysis', '0', '0009', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0010', 'Other Tools', '0', '0010', 0);
INSERT INTO XTModuleGroup (GroupNo, GropName, ParentNo, AutoCode, VisableFlag) VALUES ('0011', 'System Management', '0', '0011', 0);

-- Bill groups offer every kind of right; analysis only browsing, printing and export; the
-- others browsing, adding, changing, deleting, printing and export.
INSERT INTO XTGroupRight (GroupNo, RightTypeNo)
SELECT g.GroupNo, r.RightTypeNo
FROM XTModuleGroup g, XTSysRight r
WHERE (g.GroupNo IN ('0003', '0004', '0005', '0006', '0007'))
   OR (g.GroupNo = '0009' AND r.RightTypeNo IN ('1', '8', '9'))
   OR (g.GroupNo IN ('0001', '0002', '0008', '0010', '0011') AND r.RightTypeNo IN ('1', '2', '3', '4', '8', '9'));

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110001', 'CostPriceView', 'Cost price view', 1, '0011');
INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110002', 'SeeShopMoney', 'Shop turnover view', 1, '0011');
INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110003', 'SeeMonthMoney', 'Daily turnover graph view', 1, '0011');

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110004', 'frmUserInfo', 'Operator and Authorization', 1, '0011');

-- The operator list. The password hash stays out of it: the operator editor writes passwords
-- through the hashing routine.
INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SQLUser', 'Operator and Authorization', 'Basic Data', 1,
 'SELECT a.UserNo, a.UserCode, a.UserName, a.StopFlag, a.SystemFlag, a.DepartmentNo, d.DepartmentName FROM JBUser a LEFT JOIN JBDepartMent d ON d.DepartmentNo = a.DepartmentNo WHERE (%s)');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SQLUser', 1, 'UserNo', 'Operator No', 80, 1, 0, 1, 1),
('SQLUser', 2, 'UserCode', 'Code', 100, 1, 1, 0, 0),
('SQLUser', 3, 'UserName', 'Name', 150, 1, 1, 0, 0),
('SQLUser', 4, 'DepartmentName', 'Department', 120, 1, 1, 0, 0),
('SQLUser', 5, 'StopFlag', 'Not used', 60, 1, 1, 0, 0),
('SQLUser', 6, 'SystemFlag', 'Administrator', 80, 1, 1, 0, 0);

UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
WHERE DataNo = 'SQLUser';

INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES
('frmUserInfo', 'a.UserCode', 'Code', 1, 1, 0),
('frmUserInfo', 'a.UserName', 'Name', 1, 1, 0),
('frmUserInfo', 'COALESCE(a.StopFlag, 0)', 'Not used', 6, 1, 0);
