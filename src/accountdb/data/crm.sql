-- Modules, data dictionary and shipped code rows of customer relations. The record tabs of the
-- client management window read their rows through the KH_SQL* texts: each names its table a
-- and ends with "WHERE (%s)", which the window fills with the current client's condition.

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHBSourece', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHBStatus', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHBClientKind', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHBIndustry', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHBCreditLevel', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHContactMeans', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHContactKind', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHBChanceLevel', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHBInterviewType', 0, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHContactMan', 3, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHContact', 4, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHSaleChance', 4, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHSaleChanceDetail', 5, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHServer', 4, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHInterview', 4, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHCompact', 4, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHStop', 4, 1, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('KHOPChange', 4, 1, 0);

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00080001', 'frmClientManage', 'Client Management', 1, '0008'),
('00080002', 'frmShareClient', 'Share Client Data', 1, '0008'),
('00080003', 'frmMoveClient', 'Transfer Client Data', 1, '0008'),
('00080004', 'frmKHBaseData', 'Cient Bisic Data', 1, '0008'),
('00010165', 'frmImportBaseInfo', 'Import  Base Data', 1, '0001');

INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('KH_SQLContact', 'Connection records', 'CRM', 1,
 'SELECT a.*, m.CMeansName, k.CKindNAme, l.LinkManName FROM KHContact a LEFT JOIN KHContactMeans m ON m.CMeansNo = a.CMeansNo LEFT JOIN KHContactKind k ON k.CKindNo = a.CKindNo LEFT JOIN KHContactMan l ON l.LinkManNo = a.LinkManNo WHERE (%s)'),
('KH_SQLContactMan', 'Contact person', 'CRM', 1,
 'SELECT a.* FROM KHContactMan a WHERE (%s)'),
('KH_SQLSaleChance', 'Sales opportunity', 'CRM', 1,
 'SELECT a.*, c.ChanceLeveName, u.UserName, l.LinkManName FROM KHSaleChance a LEFT JOIN KHBChanceLevel c ON c.ChanceLevelNo = a.ChanceLevelNo LEFT JOIN JBUser u ON u.UserNo = a.UserNo LEFT JOIN KHContactMan l ON l.LinkManNo = a.LinkManNo WHERE (%s)'),
('KH_SQLSever', 'Service records', 'CRM', 1,
 'SELECT a.*, u.UserName, l.LinkManName FROM KHServer a LEFT JOIN JBUser u ON u.UserNo = a.UserNo LEFT JOIN KHContactMan l ON l.LinkManNo = a.LinkManNo WHERE (%s)'),
('KH_SQLInterview', 'Visit in turn records', 'CRM', 1,
 'SELECT a.*, t.InteviewTypeName, u.UserName, l.LinkManName FROM KHInterview a LEFT JOIN KHBInterviewType t ON t.InteviewTypeNo = a.InteviewTypeNo LEFT JOIN JBUser u ON u.UserNo = a.UserNo LEFT JOIN KHContactMan l ON l.LinkManNo = a.LinkManNo WHERE (%s)'),
('KH_SQLCompact', 'Related contracts', 'CRM', 1,
 'SELECT a.*, u.UserName, l.LinkManName FROM KHCompact a LEFT JOIN JBUser u ON u.UserNo = a.UserNo LEFT JOIN KHContactMan l ON l.LinkManNo = a.LinkManNo WHERE (%s)'),
('KH_SQLStop', 'Terminate the cooperation', 'CRM', 1,
 'SELECT a.* FROM KHStop a WHERE (%s)'),
('KH_SQLOPChange', 'Operator changed records', 'CRM', 1,
 'SELECT a.* FROM KHOPChange a WHERE (%s)');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('KH_SQLContact', 1, 'ContactNo', 'No.', 70, 1, 0, 0, 1),
('KH_SQLContact', 2, 'ContactDate', 'Contact Date', 90, 1, 1, 0, 0),
('KH_SQLContact', 3, 'CMeansName', 'Contact method', 100, 1, 1, 0, 0),
('KH_SQLContact', 4, 'CKindNAme', 'Contact kind', 100, 1, 1, 0, 0),
('KH_SQLContact', 5, 'LinkManName', 'Contact person', 90, 1, 1, 0, 0),
('KH_SQLContact', 6, 'Content', 'Contents', 220, 1, 1, 0, 0),
('KH_SQLContact', 7, 'BackMsg', 'Feedback info', 180, 1, 1, 0, 0),
('KH_SQLContact', 8, 'NextDdate', 'Contact date next time', 110, 1, 1, 0, 0),
('KH_SQLContactMan', 1, 'LinkManNo', 'No.', 70, 1, 0, 0, 1),
('KH_SQLContactMan', 2, 'LinkManCode', 'Code', 70, 1, 1, 0, 0),
('KH_SQLContactMan', 3, 'LinkManName', 'Name', 90, 1, 1, 0, 0),
('KH_SQLContactMan', 4, 'Department', 'Department', 90, 1, 1, 0, 0),
('KH_SQLContactMan', 5, 'Duty', 'Duty', 80, 1, 1, 0, 0),
('KH_SQLContactMan', 6, 'Sex', 'Sex', 40, 1, 1, 0, 0),
('KH_SQLContactMan', 7, 'BirthDate', 'Birth of date', 90, 1, 1, 0, 0),
('KH_SQLContactMan', 8, 'TelePhone', 'Tel', 100, 1, 1, 0, 0),
('KH_SQLContactMan', 9, 'MobilPhone', 'Mobile phone', 100, 1, 1, 0, 0),
('KH_SQLContactMan', 10, 'Email', 'E_Mail', 120, 1, 1, 0, 0),
('KH_SQLContactMan', 11, 'MainFlag', 'Main contact person', 60, 1, 1, 0, 0),
('KH_SQLSaleChance', 1, 'SaleChanceNo', 'No.', 70, 1, 0, 0, 1),
('KH_SQLSaleChance', 2, 'Theme', 'Theme', 160, 1, 1, 0, 0),
('KH_SQLSaleChance', 3, 'ChanceLeveName', 'Opportunity level', 100, 1, 1, 0, 0),
('KH_SQLSaleChance', 4, 'UserName', 'Our quotation pearson', 100, 1, 1, 0, 0),
('KH_SQLSaleChance', 5, 'LinkManName', 'Client quotation pearson', 100, 1, 1, 0, 0),
('KH_SQLSaleChance', 6, 'CreateDate', 'Record Date', 90, 1, 1, 0, 0),
('KH_SQLSaleChance', 7, 'PreDate', 'Estimated transction date', 110, 1, 1, 0, 0),
('KH_SQLSaleChance', 8, 'PreAmount', 'Estimated transction amount', 110, 1, 1, 0, 0),
('KH_SQLSaleChance', 9, 'DiffAmount', 'Quotation balance', 100, 1, 1, 0, 0),
('KH_SQLSaleChance', 10, 'FinishFlag', 'Has finishied', 60, 1, 1, 0, 0),
('KH_SQLSever', 1, 'KHSeverNo', 'No.', 70, 1, 0, 0, 1),
('KH_SQLSever', 2, 'ServerDate', 'Service Date', 90, 1, 1, 0, 0),
('KH_SQLSever', 3, 'ServerDays', 'Service days', 70, 1, 1, 0, 0),
('KH_SQLSever', 4, 'UserName', 'Service person', 90, 1, 1, 0, 0),
('KH_SQLSever', 5, 'LinkManName', 'Conatact man', 90, 1, 1, 0, 0),
('KH_SQLSever', 6, 'ServerContent', 'Service contens', 220, 1, 1, 0, 0),
('KH_SQLSever', 7, 'Method', 'Solution', 180, 1, 1, 0, 0),
('KH_SQLInterview', 1, 'InteviewNo', 'No.', 70, 1, 0, 0, 1),
('KH_SQLInterview', 2, 'InterviewDate', 'Visit Date', 90, 1, 1, 0, 0),
('KH_SQLInterview', 3, 'InterViewTime', 'Time', 60, 1, 1, 0, 0),
('KH_SQLInterview', 4, 'UserName', 'Visitor', 90, 1, 1, 0, 0),
('KH_SQLInterview', 5, 'LinkManName', 'Conatact man', 90, 1, 1, 0, 0),
('KH_SQLInterview', 6, 'InteviewTypeName', 'Visit type', 90, 1, 1, 0, 0),
('KH_SQLInterview', 7, 'InterviewContent', 'Visit contens', 220, 1, 1, 0, 0),
('KH_SQLInterview', 8, 'BackMSG', 'Feeback Info', 180, 1, 1, 0, 0),
('KH_SQLCompact', 1, 'CompactNo', 'No.', 70, 1, 0, 0, 1),
('KH_SQLCompact', 2, 'CompactName', 'Contract theme', 160, 1, 1, 0, 0),
('KH_SQLCompact', 3, 'EndorseDate', 'Signing Date', 90, 1, 1, 0, 0),
('KH_SQLCompact', 4, 'ExcueDate', 'Effective Date', 90, 1, 1, 0, 0),
('KH_SQLCompact', 5, 'EndDate', 'Invalid Date', 90, 1, 1, 0, 0),
('KH_SQLCompact', 6, 'UserName', 'Contact Person of us', 100, 1, 1, 0, 0),
('KH_SQLCompact', 7, 'LinkManName', 'Contact Person of client', 100, 1, 1, 0, 0),
('KH_SQLCompact', 8, 'CompactContent', 'Contract contents', 220, 1, 1, 0, 0),
('KH_SQLStop', 1, 'StopNo', 'No.', 70, 1, 0, 0, 1),
('KH_SQLStop', 2, 'StopDate', 'Terminate Date', 90, 1, 1, 0, 0),
('KH_SQLStop', 3, 'Reasons', 'Terminate reason', 300, 1, 1, 0, 0),
('KH_SQLOPChange', 1, 'KHOPChangeNo', 'No.', 70, 1, 0, 0, 1),
('KH_SQLOPChange', 2, 'ChangeDate', 'Change date', 130, 1, 1, 0, 0),
('KH_SQLOPChange', 3, 'OldOpName', 'Old operator', 90, 1, 1, 0, 0),
('KH_SQLOPChange', 4, 'NewOpName', 'New operator', 90, 1, 1, 0, 0),
('KH_SQLOPChange', 5, 'ChangeType', 'Change type', 80, 1, 1, 0, 0),
('KH_SQLOPChange', 6, 'Reasons', 'Reason', 300, 1, 1, 0, 0);

-- The user-defined columns start as the designer's.
UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
WHERE DataNo LIKE 'KH_SQL%';

-- The customer-relations defaults: shipped rows that the code window keeps.
INSERT INTO KHContactMeans (CMeansNo, CMeansName, SysFlag) VALUES ('001', 'Telephone', 1), ('002', 'E-mail', 1), ('003', 'Visit', 1);
INSERT INTO KHContactKind (CKindNo, CKindNAme, SysFlag) VALUES ('001', 'Business', 1), ('002', 'Service', 1);
INSERT INTO KHBChanceLevel (ChanceLevelNo, ChanceLeveName, SysFlag) VALUES ('001', 'High', 1), ('002', 'Normal', 1), ('003', 'Low', 1);
INSERT INTO KHBInterviewType (InteviewTypeNo, InteviewTypeName, SysFlag) VALUES ('001', 'Telephone visit', 1), ('002', 'Door-to-door visit', 1);
