-- The data dictionary: the SQL text of each data set, the grid columns and the fields the
-- query-condition dialog offers.

-- DataType names the parent node: "0" for the group rows ("Bill", "Basic Data", "Report",
-- "Choose Data"), the group's Name for the entries below it.
CREATE TABLE XTSqlData (
    DataNo VARCHAR(50) NOT NULL PRIMARY KEY,
    Name VARCHAR(100),
    DataType VARCHAR(20) NOT NULL,
    DataSql TEXT,
    ClientUseFlag SMALLINT DEFAULT 0
);

CREATE TABLE XTSqlField (
    DataNo VARCHAR(50) NOT NULL REFERENCES XTSqlData (DataNo) DEFERRABLE INITIALLY DEFERRED,
    SerialNo INTEGER NOT NULL,
    SqFieldName VARCHAR(50) NOT NULL,
    SqCFieldName VARCHAR(100),
    FieldWidth INTEGER,
    ReadFlag SMALLINT DEFAULT 0,
    VisibleFlag SMALLINT DEFAULT 1,
    FixFlag SMALLINT DEFAULT 0,
    KeyFlag SMALLINT DEFAULT 0,
    CClientName VARCHAR(100),
    ClientWidth INTEGER,
    ClientVisibleFlag SMALLINT,
    PRIMARY KEY (DataNo, SerialNo)
);

CREATE TABLE XTFCondition (
    ModuleNo VARCHAR(50) NOT NULL,
    FieldsName VARCHAR(100) NOT NULL,
    CFieldName VARCHAR(100),
    DataType INTEGER,
    TypeValue INTEGER,
    DemandFlag SMALLINT DEFAULT 0,
    PRIMARY KEY (ModuleNo, FieldsName)
);

-- Never holds rows: windows open it with a false condition to get an empty, editable data
-- set with the columns of a query condition.
CREATE TABLE XTFilterTemp (
    AndOr VARCHAR(10),
    FieldsName VARCHAR(100),
    CFieldName VARCHAR(100),
    Operator VARCHAR(20),
    OperatorC VARCHAR(50),
    CValue VARCHAR(255),
    CValue1 VARCHAR(255),
    CValue2 VARCHAR(255),
    DataType INTEGER,
    TypeValue INTEGER
);
