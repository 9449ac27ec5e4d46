-- Colours and sizes, and the groups that name the colours and sizes one goods comes in. The
-- rows keyed "001" belong to the system: the group "001" means "no colours" (or "no sizes").
-- A group with OwnerGoodsNo belongs to that goods alone (its own colours or sizes) and is
-- written and removed by the goods; the group lists show only groups without an owner, whose
-- names are unique among themselves.

CREATE TABLE JBColor (
    ColorNo VARCHAR(20) NOT NULL PRIMARY KEY,
    ColorCode VARCHAR(20) NOT NULL UNIQUE,
    ColorName VARCHAR(50) NOT NULL,
    Memo VARCHAR(200),
    SystemFlag SMALLINT DEFAULT 0
);

CREATE TABLE JBSize (
    SizeNo VARCHAR(20) NOT NULL PRIMARY KEY,
    SizeCode VARCHAR(20) NOT NULL UNIQUE,
    SizeName VARCHAR(50) NOT NULL,
    Memo VARCHAR(200),
    SystemFlag SMALLINT DEFAULT 0
);

CREATE TABLE JBCGroup (
    CGroupNo VARCHAR(20) NOT NULL PRIMARY KEY,
    CGroupName VARCHAR(50) NOT NULL,
    OwnerGoodsNo VARCHAR(20) REFERENCES JBGoods (GoodsNo)
);
CREATE UNIQUE INDEX UX_JBCGroup_Name ON JBCGroup (CGroupName) WHERE OwnerGoodsNo IS NULL;
CREATE INDEX IX_JBCGroup_Owner ON JBCGroup (OwnerGoodsNo);

CREATE TABLE JBCGroupDetail (
    CGroupNo VARCHAR(20) NOT NULL REFERENCES JBCGroup (CGroupNo),
    ColorNo VARCHAR(20) NOT NULL REFERENCES JBColor (ColorNo),
    PRIMARY KEY (CGroupNo, ColorNo)
);
CREATE INDEX IX_JBCGroupDetail_ColorNo ON JBCGroupDetail (ColorNo);

CREATE TABLE JBSGroup (
    SGroupNo VARCHAR(20) NOT NULL PRIMARY KEY,
    SGroupName VARCHAR(50) NOT NULL,
    OwnerGoodsNo VARCHAR(20) REFERENCES JBGoods (GoodsNo)
);
CREATE UNIQUE INDEX UX_JBSGroup_Name ON JBSGroup (SGroupName) WHERE OwnerGoodsNo IS NULL;
CREATE INDEX IX_JBSGroup_Owner ON JBSGroup (OwnerGoodsNo);

CREATE TABLE JBSGroupDetail (
    SGroupNo VARCHAR(20) NOT NULL REFERENCES JBSGroup (SGroupNo),
    SizeNo VARCHAR(20) NOT NULL REFERENCES JBSize (SizeNo),
    PRIMARY KEY (SGroupNo, SizeNo)
);
CREATE INDEX IX_JBSGroupDetail_SizeNo ON JBSGroupDetail (SizeNo);
