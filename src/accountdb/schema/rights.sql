-- Operators and their rights. The shipped tables (groups, modules, kinds of right and the
-- rights of each group) are replaced by the upgrade while XTOPRight keeps the grants, so the
-- grants carry no foreign key to them: a grant of a module that an upgrade removed is simply
-- never matched.

-- Password holds a password hash; an empty text means that none has been set yet.
CREATE TABLE JBUser (
    UserNo VARCHAR(20) NOT NULL PRIMARY KEY,
    UserCode VARCHAR(30) NOT NULL UNIQUE,
    UserName VARCHAR(50) NOT NULL UNIQUE,
    Password VARCHAR(255) NOT NULL DEFAULT '',
    StopFlag SMALLINT DEFAULT 0,
    SystemFlag SMALLINT DEFAULT 0,
    DepartmentNo VARCHAR(20)
);

-- ParentNo is "0" at the top; AutoCode is the parent's AutoCode followed by four digits.
CREATE TABLE XTModuleGroup (
    GroupNo VARCHAR(20) NOT NULL PRIMARY KEY,
    GropName VARCHAR(50) NOT NULL,
    ParentNo VARCHAR(20) NOT NULL DEFAULT '0',
    AutoCode VARCHAR(40) NOT NULL UNIQUE,
    VisableFlag SMALLINT DEFAULT 0
);

-- A module may appear in several groups; exactly one of its rows is the main one.
CREATE TABLE XTModule (
    ModuleId VARCHAR(20) NOT NULL PRIMARY KEY,
    ModuleNo VARCHAR(50) NOT NULL,
    ModuleName VARCHAR(100) NOT NULL,
    IsMain SMALLINT DEFAULT 0,
    GroupNo VARCHAR(20) REFERENCES XTModuleGroup (GroupNo) DEFERRABLE INITIALLY DEFERRED
);
CREATE UNIQUE INDEX UX_XTModule_MainModuleNo ON XTModule (ModuleNo) WHERE IsMain = 1;
CREATE INDEX IX_XTModule_GroupNo ON XTModule (GroupNo);

-- The kind with SysFlag 1 is the right to open a module at all.
CREATE TABLE XTSysRight (
    RightTypeNo VARCHAR(10) NOT NULL PRIMARY KEY,
    RightTypeName VARCHAR(50) NOT NULL,
    AsRightName VARCHAR(30) NOT NULL UNIQUE,
    SysFlag SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX UX_XTSysRight_ViewRight ON XTSysRight (SysFlag) WHERE SysFlag = 1;

-- The kinds of right that the modules of a group offer.
CREATE TABLE XTGroupRight (
    GroupNo VARCHAR(20) NOT NULL REFERENCES XTModuleGroup (GroupNo) DEFERRABLE INITIALLY DEFERRED,
    RightTypeNo VARCHAR(10) NOT NULL REFERENCES XTSysRight (RightTypeNo) DEFERRABLE INITIALLY DEFERRED,
    PRIMARY KEY (GroupNo, RightTypeNo)
);

CREATE TABLE XTOPRight (
    UserNo VARCHAR(20) NOT NULL REFERENCES JBUser (UserNo) DEFERRABLE INITIALLY DEFERRED,
    ModuleId VARCHAR(20) NOT NULL,
    RightTypeNo VARCHAR(10) NOT NULL,
    PRIMARY KEY (UserNo, ModuleId, RightTypeNo)
);
CREATE INDEX IX_XTOPRight_ModuleId ON XTOPRight (ModuleId);
