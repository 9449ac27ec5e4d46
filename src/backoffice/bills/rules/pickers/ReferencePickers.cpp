/*
 * Two constant tables, one for header references and one for line references, say how each
 * reference is picked and which master-data column goes into which bill field. The functions after
 * them apply one table entry to the current row of a bill's data set. A caller takes a picker from
 * an accessor and gives it to FillReference with the picked row, or to ClearReference when nothing
 * was chosen. RestoreReferenceName is for typed text that matched nothing and reads the master
 * data again by the number the bill still holds.
 */
#include "backoffice/bills/rules/pickers/ReferencePickers.h"

#include "shared/routines/DataSetRoutines.h"
#include "platform/db/Connection.h"

#include <map>

namespace tvx::bills {

namespace {

using masterdata::LookupKind;

QString s(const char *text) { return QLatin1String(text); }

// A party's contact fields travel with it into the headers that have them.
QList<PickedField> partyFields(const char *no, const char *name)
{
    // The same contact fields are listed for suppliers and clients alike; FillReference passes
    // over those that the picked row or the bill lacks.
    QList<PickedField> fields{{s(no), s(no)}, {s(name), s(name)}};
    for (const char *contact : {"Address", "SendAddress", "TelePhone", "LinkMan", "NeedRecive"})
        fields.append({s(contact), s(contact)});
    return fields;
}

ReferencePicker party(LookupKind kind, const char *noun, const char *no, const char *code, const char *name)
{
    // The values are matched to ReferencePicker's members by position, so reordering the struct
    // changes their meaning here and in the other builders. Choosing nothing nulls the number and
    // the name, but the contact fields keep their values.
    return {kind, false, true, s(noun), s(name), s(no), s(code), partyFields(no, name), {s(no), s(name)}, {}};
}

// A warehouse reference under the bill's own field names (OutStoreNo, InStoreNo, ...).
ReferencePicker store(const QString &prefix, const char *noun)
{
    const QString no = prefix + s("StoreNo");
    const QString code = prefix + s("StoreCode");
    const QString name = prefix + s("StoreName");
    // The prefix applies to the bill's fields only. With "Out", OutStoreNo is filled from StoreNo,
    // while typed text is still compared with the plain StoreCode column.
    return {LookupKind::Store, false, true, s(noun), name, no, s("StoreCode"),
            {{no, s("StoreNo")}, {code, s("StoreCode")}, {name, s("StoreName")}}, {no}, {code, name}};
}

ReferencePicker employee(LookupKind kind, const char *noun)
{
    // EmployeeCode serves only to match the typed text; it is not copied into the bill.
    return {kind, false, true, s(noun), s("EmployeeName"), s("EmployeeNo"), s("EmployeeCode"),
            {{s("EmployeeNo"), s("EmployeeNo")}, {s("EmployeeName"), s("EmployeeName")}},
            {s("EmployeeNo"), s("EmployeeName")}, {}};
}

ReferencePicker account(const QString &prefix, bool looksUpText, const char *lookupField)
{
    const QString no = prefix + s("RePayType");
    const QString name = prefix + s("RePayName");
    // Bill and master data name the account differently: with "Out", OutRePayType takes
    // AccSubjectNo and OutRePayName takes AccSubjectName.
    return {LookupKind::RePay, false, looksUpText, s("account"), name, no, s(lookupField),
            {{no, s("AccSubjectNo")}, {name, s("AccSubjectName")}}, {no}, {name}};
}

const std::map<HeaderReference, ReferencePicker> &headerPickers()
{
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid. The department entry is picked by tree, so its kind is a filler and its lookup column
    // stays empty.
    static const std::map<HeaderReference, ReferencePicker> pickers{
        {HeaderReference::Supplier, party(LookupKind::Supplier, "supplier", "SupplierNo", "SupplierCode", "SupplierName")},
        {HeaderReference::Client, party(LookupKind::Client, "client", "ClientNo", "ClientCode", "ClientName")},
        {HeaderReference::Store, store({}, "warehouse")},
        {HeaderReference::Account, account({}, true, "AccSubjectCode")},
        {HeaderReference::Department,
         {LookupKind::Store, true, false, s("department"), s("DepartmentName"), s("DepartmentNo"), {},
          {{s("DepartmentNo"), s("DepartmentNo")}, {s("DepartmentName"), s("DepartmentName")}},
          {s("DepartmentNo")}, {s("DepartmentName")}}},
        {HeaderReference::Handler, employee(LookupKind::Counterman, "handler")},
        {HeaderReference::OutStore, store(s("Out"), "sending warehouse")},
        {HeaderReference::InStore, store(s("In"), "receiving warehouse")},
        {HeaderReference::Employee, employee(LookupKind::Employee, "employee")},
    };
    return pickers;
}

const std::map<LineReference, ReferencePicker> &linePickers()
{
    static const std::map<LineReference, ReferencePicker> pickers{
        // A line's warehouse is always chosen in the dialog, and cancelling keeps it.
        {LineReference::Store,
         {LookupKind::Store, false, false, s("warehouse"), s("StoreName"), s("StoreNo"), s("StoreName"),
          {{s("StoreNo"), s("StoreNo")}, {s("StoreCode"), s("StoreCode")}, {s("StoreName"), s("StoreName")}},
          {}, {}}},
        {LineReference::Expense,
         {LookupKind::Expense, false, true, s("expense item"), s("ExpenseName"), s("ExpenseNo"), s("ExpenseName"),
          {{s("ExpenseNo"), s("ExpenseNo")}, {s("ExpenseCode"), s("ExpenseCode")}, {s("ExpenseName"), s("ExpenseName")}},
          {}, {}}},
        {LineReference::Account, account({}, false, "AccSubjectName")},
        {LineReference::OutAccount, account(s("Out"), false, "AccSubjectName")},
        {LineReference::InAccount, account(s("In"), false, "AccSubjectName")},
    };
    return pickers;
}

} // namespace

// Every enumerator has an entry. A Tag cast to the enum without being one of them makes at() throw
// std::out_of_range.
const ReferencePicker &HeaderReferencePicker(HeaderReference reference) { return headerPickers().at(reference); }

const ReferencePicker &LineReferencePicker(LineReference reference) { return linePickers().at(reference); }

std::optional<LineReference> LineReferenceOfField(const QString &field)
{
    // The five name fields differ, so at most one entry matches: "outrepayname" gives OutAccount,
    // and StoreNo gives nothing because only names are compared.
    for (const auto &[reference, picker] : linePickers())
        if (picker.nameField.compare(field, Qt::CaseInsensitive) == 0)
            return reference;
    return std::nullopt;
}

Status FillReference(const ReferencePicker &picker, const db::DataSet &picked, db::DataSet &target)
{
    for (const PickedField &f : picker.copied) {
        // A column missing from the picked row leaves the bill's field as it was instead of
        // clearing it. A failed assignment ends the copy, and the fields written before it stay
        // written.
        if (!picked.hasField(f.source))
            continue;
        if (Status st = frame::SetFieldIfPresent(target, f.target, picked.value(f.source)); !st)
            return st;
    }
    return {};
}

Status ClearReference(const ReferencePicker &picker, db::DataSet &target)
{
    // For OutStore this nulls OutStoreNo and empties OutStoreCode and OutStoreName. With both
    // lists empty the row is not touched and the result is success.
    for (const QString &field : picker.clearedToNull)
        if (Status st = frame::SetFieldIfPresent(target, field, QVariant()); !st)
            return st;
    for (const QString &field : picker.clearedToEmpty)
        if (Status st = frame::SetFieldIfPresent(target, field, QString()); !st)
            return st;
    return {};
}

Status RestoreReferenceName(const ReferencePicker &picker, db::Connection &connection, db::DataSet &target)
{
    const QString number = target.text(picker.numberField);
    // Without a number, the name becomes null only if the picker lists it under clearedToNull;
    // otherwise it becomes empty text.
    const bool nameNull = picker.clearedToNull.contains(picker.nameField);
    if (number.isEmpty())
        return frame::SetFieldIfPresent(target, picker.nameField, nameNull ? QVariant() : QVariant(QString()));
    Result<db::DataSet> row = masterdata::ReadPickedRow(connection, picker.kind, number);
    if (!row)
        return Status::failure(row.error());
    // The bill's name field may have another name in the master data, so its source is taken from
    // the copy list: OutRePayName is read from AccSubjectName. A number that no longer finds a row
    // gives a null name.
    QString source;
    for (const PickedField &f : picker.copied)
        if (f.target == picker.nameField)
            source = f.source;
    return frame::SetFieldIfPresent(target, picker.nameField, row->isEmpty() ? QVariant() : row->value(0, source));
}

bool SameAsOtherAccount(LineReference reference, const db::DataSet &line, const QString &pickedName)
{
    // Each side is compared with its partner: picking "Cash" for OutAccount is true when the
    // line's InRePayName is already "Cash". An empty picked name is never a clash, so both
    // accounts may stay blank.
    const QString other = reference == LineReference::OutAccount ? LineReferencePicker(LineReference::InAccount).nameField
                          : reference == LineReference::InAccount ? LineReferencePicker(LineReference::OutAccount).nameField
                                                                  : QString();
    return !other.isEmpty() && line.hasField(other) && !pickedName.isEmpty() && line.text(other) == pickedName;
}

} // namespace tvx::bills
