#pragma once

#include "platform/db/Result.h"
#include "shared/routines/MessageBoxes.h"

#include <QString>

#include <optional>

namespace tvx::db {
class Connection;
}

namespace tvx::frame {

struct LoginContext;

// The organisation record of an account book (the first row of JBOrgan). OrganCode is the
// four-digit prefix of the book's keys and running bill numbers; FirstLen and LastLen are
// the characters cut from the front and the end of scanned barcodes.
struct OrganRecord {
    QString OrganNO;
    QString OrganCode;
    QString OrganName;
    QString TelePhone;
    QString Fax;
    QString LegMan;
    QString Address;
    QString Email;
    QString Url;
    QString Memo;
    int FirstLen = 0;
    int LastLen = 0;
};

// The record created for a book without one, and its code.
inline constexpr const char *DefaultOrganNo = "001";
inline constexpr const char *DefaultOrganCode = "1111";
inline constexpr const char *DefaultOrganName = "Tovex";

// Run once a book is chosen and connected: sets the barcode cut lengths, and when the
// book's registry row has no organisation code yet, takes the record's code (creating the
// default record, or giving a record without a code the default code) and writes it into
// login.OrgDptNo and the registry row of login.CurrentAccountNo.
Status LoadOrganisation(db::Connection &book, db::Connection &registry, LoginContext &login);

// The first record; none when the table is empty.
Result<std::optional<OrganRecord>> ReadOrganRecord(db::Connection &book);

// True once the book holds data that carries the organisation code (the view
// V_CheckUsedFlag returns rows); the code may then no longer change. A book without the
// view has no such data.
Result<bool> IsOrganCodeInUse(db::Connection &book);

// The first rule a record breaks, with the editor to return to and the message to show.
enum class OrganField { OrganNO, OrganCode, OrganName };
struct OrganProblem {
    OrganField field;
    Message message;
};
std::optional<OrganProblem> CheckOrganRecord(const OrganRecord &record);

// Writes the record (replacing the one stored under `storedOrganNo`, or adding it when
// that is empty) and its code into the registry row of login.CurrentAccountNo, then sets
// login.OrgDptNo and the barcode cut lengths. Refuses a record that CheckOrganRecord
// refuses, and a change of the code once it is in use. Nothing is written on a failure.
Status SaveOrganRecord(db::Connection &book, db::Connection &registry, LoginContext &login,
                       const QString &storedOrganNo, const OrganRecord &record);

} // namespace tvx::frame
