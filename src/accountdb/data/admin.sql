-- Modules of backup, restore, the scheduled backup, the operation log and the upgrade-package
-- builder. The builder and the clearing of the log check for the system administrator
-- themselves, whatever rights an operator was granted.

-- The schedule is a setting of the book: clearing keeps it and copies of the book do not
-- take it along.
INSERT INTO XTTables (TableName, TLevel, TType, SysDefault) VALUES ('XTBackUp', 0, 0, 1);

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110030', 'frmBackUp', 'Data Backup', 1, '0011');
INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110031', 'frmDataBaseRestore', 'Data Restore', 1, '0011');
INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110032', 'frmAutoBackUp', 'Auto BackUp', 1, '0011');
INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110033', 'frmSystemLog', 'Operation Log', 1, '0011');
INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110034', 'frmCreateUpgrade', '制作升级程序', 1, '0011');
