#pragma once

#include <QString>

namespace tvx::report {

// A variable a template declares: its name and the report expression of its value ("'GoodsCode'"
// for a text). Windows may give the same name a value of their own before printing.
struct ReportVariable {
    QString name;
    QString expression;
    bool operator==(const ReportVariable &) const = default;
};

} // namespace tvx::report
