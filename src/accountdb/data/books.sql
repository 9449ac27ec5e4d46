-- Modules of the account-book administration. The parameter window of a book runs around the
-- login and carries no rights; clearing is granted like any window, and the window itself
-- lets only the system administrator clear.

INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES ('00110020', 'frmSysTemReset', 'Account-book clearing', 1, '0011');
