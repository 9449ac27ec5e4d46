-- The workbench: notices, memos and the internal messages between operators.
--
-- Notices and memos belong to an operator by UserNo; AfficheMan and Operator keep the name
-- the operator had when the row was written, for display only. No foreign key ties them to
-- JBUser: a message or notice of an operator who was deleted still shows (without a name).

CREATE TABLE FZAffiche (
    AfficheNo VARCHAR(20) NOT NULL PRIMARY KEY,
    AfficheDate DATETIME,
    UserNo VARCHAR(20),
    AfficheMan VARCHAR(50),
    AfficheSubject VARCHAR(100) NOT NULL,
    AfficheContent TEXT NOT NULL
);
CREATE INDEX IX_FZAffiche_AfficheDate ON FZAffiche (AfficheDate);

-- ExcuteFlag 1 marks a memo as done.
CREATE TABLE FZMemory (
    FZMemoryNo VARCHAR(20) NOT NULL PRIMARY KEY,
    UserNo VARCHAR(20) NOT NULL,
    Operator VARCHAR(50),
    MemoryDate DATETIME,
    ExcutDate DATETIME NOT NULL,
    MemoryContent TEXT,
    ExcuteFlag SMALLINT DEFAULT 0
);
CREATE INDEX IX_FZMemory_UserNo ON FZMemory (UserNo, MemoryDate);

-- One row per message and receiver; Flag 0 until the receiver's notice has popped up.
-- OAInfoNo identifies the row that the receiver's poll marks as delivered.
CREATE TABLE FZOAInfo (
    OAInfoNo IDENTITY,
    SendOperaterID VARCHAR(20),
    ReceiveOperaterID VARCHAR(20) NOT NULL,
    SendTime DATETIME,
    SendSubject VARCHAR(100),
    SendMsg TEXT NOT NULL,
    Flag SMALLINT DEFAULT 0,
    ReceiveTime DATETIME
);
CREATE INDEX IX_FZOAInfo_Receiver ON FZOAInfo (ReceiveOperaterID, Flag);
CREATE INDEX IX_FZOAInfo_SendTime ON FZOAInfo (SendTime);
