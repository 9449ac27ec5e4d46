#pragma once

#include "platform/db/Dialect.h"
#include "support/BookSession.h"
#include "support/ModalDriver.h"
#include "support/TestDb.h"

#include <QString>

namespace tvx::test {

// A small master-data module for the data-window tests: parties with a type tree, a table
// that refers to parties (so a delete can be refused), the module's dictionary SQL and
// columns, its query-condition fields and its rights. An account book's schema holds the
// system tables around it. Keys carry the book's organisation code (BookOrgDptNo).
inline const QString PartyModuleScript = QStringLiteral(
    "CREATE TABLE TstPartyType (TypeNo VARCHAR(20) NOT NULL PRIMARY KEY, TypeCode VARCHAR(20), "
    "TypeName VARCHAR(50), ParentNo VARCHAR(20), AutoCode VARCHAR(100));"
    "CREATE TABLE TstParty (PartyNo VARCHAR(20) NOT NULL PRIMARY KEY, PartyCode VARCHAR(30) NOT NULL UNIQUE, "
    "PartyName VARCHAR(100) NOT NULL, TypeNo VARCHAR(20), StopFlag SMALLINT DEFAULT 0, SysFlag SMALLINT DEFAULT 0, "
    "Memo VARCHAR(100), DownLogNo INTEGER DEFAULT 0);"
    "CREATE TABLE TstPartyUse (UseNo INTEGER NOT NULL PRIMARY KEY, PartyNo VARCHAR(20) REFERENCES TstParty (PartyNo));"
    "INSERT INTO XTSqlData (DataNo, Name, DataType, DataSql, ClientUseFlag) VALUES "
    "('frmTstPartyInfo', 'Parties', 'Basic Data', 'select a.PartyNo, a.PartyCode, a.PartyName, a.TypeNo, a.StopFlag, "
    "a.SysFlag, a.Memo, a.DownLogNo, t.TypeName, t.AutoCode from TstParty a left join TstPartyType t "
    "on t.TypeNo = a.TypeNo where %s order by a.PartyCode', 1),"
    "('SQLSelectTstParty', 'Choose party', 'Choose Data', 'select a.PartyNo, a.PartyCode, a.PartyName, a.SysFlag, "
    "t.AutoCode from TstParty a left join TstPartyType t on t.TypeNo = a.TypeNo where %s order by a.PartyCode', 1);"
    "INSERT INTO XTFCondition (ModuleNo, FieldsName, CFieldName, DataType, TypeValue, DemandFlag) VALUES "
    "('frmTstPartyInfo', 'a.PartyName', 'Party name', 1, 1, 0),"
    "('frmTstPartyInfo', 'a.PartyCode', 'Party code', 5, 1, 0);"
    "INSERT INTO XTModule (ModuleId, ModuleNo, ModuleName, IsMain, GroupNo) VALUES "
    "('00019901', 'frmTstPartyInfo', 'Parties', 1, '0001');"
    "INSERT INTO JBUser (UserNo, UserCode, UserName, SystemFlag) VALUES ('002', 'clerk', 'Clerk', 0);"
    "INSERT INTO XTOPRight (UserNo, ModuleId, RightTypeNo) VALUES ('002', '00019901', '1'), ('002', '00019901', '2')");

// The dictionary columns of the module's two keys, as delivered.
inline const QString PartyColumnsScript = QStringLiteral(
    "DELETE FROM XTSqlField WHERE DataNo IN ('frmTstPartyInfo', 'SQLSelectTstParty');"
    "INSERT INTO XTSqlField (DataNo, SerialNo, SqFieldName, SqCFieldName, FieldWidth, VisibleFlag, KeyFlag, "
    "CClientName, ClientWidth, ClientVisibleFlag, FixFlag) VALUES "
    "('frmTstPartyInfo', 1, 'PartyNo', 'Key', 80, 0, 1, 'Key', 80, 0, 1),"
    "('frmTstPartyInfo', 2, 'PartyCode', 'Code', 70, 1, 0, 'Party code', 75, 1, 0),"
    "('frmTstPartyInfo', 3, 'PartyName', 'Name', 150, 1, 0, 'Party name', 0, 1, 0),"
    "('frmTstPartyInfo', 4, 'TypeName', 'Type', 100, 1, 0, 'Type', 100, 1, 0),"
    "('frmTstPartyInfo', 5, 'Memo', 'Memo', 120, 1, 0, 'Memo', 120, 0, 0),"
    "('SQLSelectTstParty', 1, 'PartyNo', 'Key', 80, 0, 1, 'Key', 80, 0, 1),"
    "('SQLSelectTstParty', 2, 'PartyCode', 'Code', 70, 1, 0, 'Code', 70, 1, 0),"
    "('SQLSelectTstParty', 3, 'PartyName', 'Name', 150, 1, 0, 'Name', 150, 1, 0)");

// The book schema and the party module in a fresh catalog.
inline Status openPartyBook(BookSession &book, const QString &prefix)
{
    return book.open(prefix, db::Dialect(testServerParams().kind).translateDdl(PartyModuleScript));
}

// What every test starts from: the delivered columns, and parties 0001..0003 of type "Retail"
// (1000 0001) and its sub-type "Corner shop"; party 0003 is delivered with the system (SysFlag 1)
// and 0002 is in use; an empty user log.
inline const QString TstPartyRows = PartyColumnsScript + QStringLiteral(
    ";DELETE FROM TstPartyUse; DELETE FROM TstParty; DELETE FROM TstPartyType;"
    "INSERT INTO TstPartyType (TypeNo, TypeCode, TypeName, ParentNo, AutoCode) VALUES "
    "('10000001', '01', 'Retail', '0', '10000001'), ('10000002', '0101', 'Corner shop', '10000001', "
    "'1000000110000002'), ('10000003', '02', 'Wholesale', '0', '10000003');"
    "INSERT INTO TstParty (PartyNo, PartyCode, PartyName, TypeNo, SysFlag, DownLogNo) VALUES "
    "('1000000001', '0001', 'Alpha', '10000001', 0, 4), ('1000000002', '0002', 'Beta''s', '10000002', 0, 7), "
    "('1000000003', '0003', 'Gamma', '10000003', 1, 2);"
    "INSERT INTO TstPartyUse (UseNo, PartyNo) VALUES (1, '1000000002');"
    "DELETE FROM XTUserLog");

} // namespace tvx::test
