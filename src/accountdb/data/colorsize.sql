-- The system rows of colours and sizes, present in every book, and the catalogue rows,
-- modules and data dictionary of the colour, size and group lists.

INSERT INTO JBColor (ColorNo, ColorCode, ColorName, Memo, SystemFlag) VALUES ('001', '00', 'Non-Color', '', 1);
INSERT INTO JBSize (SizeNo, SizeCode, SizeName, Memo, SystemFlag) VALUES ('001', '00', 'Non-Size', '', 1);
INSERT INTO JBCGroup (CGroupNo, CGroupName) VALUES ('001', 'Non-Color Group');
INSERT INTO JBCGroupDetail (CGroupNo, ColorNo) VALUES ('001', '001');
INSERT INTO JBSGroup (SGroupNo, SGroupName) VALUES ('001', 'Non-Size Group');
INSERT INTO JBSGroupDetail (SGroupNo, SizeNo) VALUES ('001', '001');

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES
('JBColor', 1, 1, 0),
('JBSize', 1, 1, 0),
('JBCGroup', 3, 1, 0),
('JBCGroupDetail', 4, 1, 0),
('JBSGroup', 3, 1, 0),
('JBSGroupDetail', 4, 1, 0);

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00010030', 'frmColorInfo', 'Color', 1, '0001'),
('00010031', 'frmSizeInfo', 'Size', 1, '0001'),
('00010032', 'frmCGroupInfo', 'Color Group', 1, '0001'),
('00010033', 'frmSGroup', 'Size Group', 1, '0001');

-- The group lists show the groups without an owner; the goods' own groups are the goods'.
INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SQLColor', 'Color', 'Basic Data', 1, 'SELECT a.* FROM JBColor a WHERE (%s)'),
('SQLSize', 'Size', 'Basic Data', 1, 'SELECT a.* FROM JBSize a WHERE (%s)'),
('SQLCGroup', 'Color Group', 'Basic Data', 1,
 'SELECT a.CGroupNo, a.CGroupName FROM JBCGroup a WHERE (%s) AND a.OwnerGoodsNo IS NULL'),
('SQLSGroup', 'Size Group', 'Basic Data', 1,
 'SELECT a.SGroupNo, a.SGroupName FROM JBSGroup a WHERE (%s) AND a.OwnerGoodsNo IS NULL');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SQLColor', 1, 'ColorNo', 'Color No', 80, 1, 0, 1, 1),
('SQLColor', 2, 'ColorCode', 'Color Code', 90, 1, 1, 0, 0),
('SQLColor', 3, 'ColorName', 'Color Name', 120, 1, 1, 0, 0),
('SQLColor', 4, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SQLSize', 1, 'SizeNo', 'Size No', 80, 1, 0, 1, 1),
('SQLSize', 2, 'SizeCode', 'Size Code', 90, 1, 1, 0, 0),
('SQLSize', 3, 'SizeName', 'Size Name', 120, 1, 1, 0, 0),
('SQLSize', 4, 'Memo', 'Memo', 150, 1, 1, 0, 0),
('SQLCGroup', 1, 'CGroupNo', 'Group No', 80, 1, 1, 0, 1),
('SQLCGroup', 2, 'CGroupName', 'Group Name', 160, 1, 1, 0, 0),
('SQLSGroup', 1, 'SGroupNo', 'Group No', 80, 1, 1, 0, 1),
('SQLSGroup', 2, 'SGroupName', 'Group Name', 160, 1, 1, 0, 0);

-- The user-defined columns start as the designer's.
UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
WHERE DataNo IN ('SQLColor', 'SQLSize', 'SQLCGroup', 'SQLSGroup');

INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES
('frmColorInfo', 'a.ColorCode', 'Color Code', 1, 1, 0),
('frmColorInfo', 'a.ColorName', 'Color Name', 1, 1, 0),
('frmSizeInfo', 'a.SizeCode', 'Size Code', 1, 1, 0),
('frmSizeInfo', 'a.SizeName', 'Size Name', 1, 1, 0),
('frmCGroupInfo', 'a.CGroupName', 'Group Name', 1, 1, 0),
('frmSGroup', 'a.SGroupName', 'Group Name', 1, 1, 0);
