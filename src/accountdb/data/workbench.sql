-- Modules and data dictionary of the bulletin board, the personal memos and the internal
-- messages. The dictionary texts follow the rules stated in masterdata.sql.

INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('FZAffiche', 1, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('FZMemory', 1, 0, 0);
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('FZOAInfo', 1, 0, 0);

-- The desktop is every operator's and has no module of its own.
INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES
('00100041', 'frmAfficheInfo', 'Bulletin Board', 1, '0010'),
('00100042', 'frmFZMemory', 'Personal Memorandum', 1, '0010'),
('00100043', 'frmOASend', 'Send Message', 1, '0010'),
('00100044', 'frmQryOAMSG', 'Query OA Message', 1, '0010');

-- The message query names the sender b and the receiver c, so that conditions on
-- b.UserName and c.UserName work on it.
INSERT INTO XTSqlData (DataNo, Name, DataType, ClientUseFlag, DataSql) VALUES
('SQLFZAffiche', 'Bulletin Board', 'Basic Data', 1,
 'SELECT a.AfficheNo, a.AfficheDate, a.UserNo, a.AfficheMan, a.AfficheSubject, a.AfficheContent FROM FZAffiche a WHERE (%s)'),
('SQLFZMemory', 'Personal Memorandum', 'Basic Data', 1,
 'SELECT a.FZMemoryNo, a.UserNo, a.Operator, a.MemoryDate, a.ExcutDate, a.MemoryContent, a.ExcuteFlag FROM FZMemory a WHERE (%s)'),
('SQLQryOAMSG', 'Query OA Message', 'Report', 1,
 'SELECT a.OAInfoNo, a.SendTime, b.UserName AS SendOperator, c.UserName AS ReceiveOperator, a.SendSubject, a.SendMsg, a.ReceiveTime FROM FZOAInfo a LEFT JOIN JBUser b ON b.UserNo = a.SendOperaterID LEFT JOIN JBUser c ON c.UserNo = a.ReceiveOperaterID WHERE (%s)');

INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, ReadFlag, VisibleFlag, FixFlag, KeyFlag) VALUES
('SQLFZAffiche', 1, 'AfficheNo', 'Bulletin No', 80, 1, 0, 1, 1),
('SQLFZAffiche', 2, 'AfficheDate', 'Bulletin Date', 130, 1, 1, 0, 0),
('SQLFZAffiche', 3, 'AfficheMan', 'Bulletin Person', 100, 1, 1, 0, 0),
('SQLFZAffiche', 4, 'AfficheSubject', 'Them', 200, 1, 1, 0, 0),
('SQLFZAffiche', 5, 'AfficheContent', 'Contents', 250, 1, 1, 0, 0),
('SQLFZMemory', 1, 'FZMemoryNo', 'Memo No', 80, 1, 0, 1, 1),
('SQLFZMemory', 2, 'MemoryDate', 'Input time', 130, 1, 1, 0, 0),
('SQLFZMemory', 3, 'ExcutDate', 'Execution time', 130, 1, 1, 0, 0),
('SQLFZMemory', 4, 'MemoryContent', 'Contents', 250, 1, 1, 0, 0),
('SQLFZMemory', 5, 'ExcuteFlag', 'Finishied', 60, 1, 1, 0, 0),
('SQLQryOAMSG', 1, 'OAInfoNo', 'Message No', 80, 1, 0, 1, 1),
('SQLQryOAMSG', 2, 'SendTime', 'Send Time', 130, 1, 1, 0, 0),
('SQLQryOAMSG', 3, 'SendOperator', 'Sent Operator', 100, 1, 1, 0, 0),
('SQLQryOAMSG', 4, 'ReceiveOperator', 'Receive Operator', 100, 1, 1, 0, 0),
('SQLQryOAMSG', 5, 'SendSubject', 'Them', 150, 1, 1, 0, 0),
('SQLQryOAMSG', 6, 'SendMsg', 'Msg', 250, 1, 1, 0, 0),
('SQLQryOAMSG', 7, 'ReceiveTime', 'Receive Time', 130, 1, 1, 0, 0);

UPDATE XTSqlField SET CClientName = SqCFieldName, ClientWidth = FieldWidth, ClientVisibleFlag = VisibleFlag
WHERE DataNo IN ('SQLFZAffiche', 'SQLFZMemory', 'SQLQryOAMSG');

INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES
('frmAfficheInfo', 'a.AfficheDate', 'Bulletin Date', 3, 1, 0),
('frmAfficheInfo', 'a.AfficheMan', 'Bulletin Person', 1, 1, 0),
('frmAfficheInfo', 'a.AfficheSubject', 'Them', 1, 1, 0),
('frmAfficheInfo', 'a.AfficheContent', 'Contents', 1, 1, 0);
