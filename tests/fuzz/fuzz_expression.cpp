// Report expressions and the texts of report objects, parsed and evaluated in a scope whose
// names hold the extreme 64-bit integers and texts.
#include "FuzzInput.h"

#include "platform/report/ExpressionScope.h"
#include "platform/report/TextTemplate.h"

#include <limits>

namespace {

using tvx::Result;
using namespace tvx::report;

class FuzzScope : public ExpressionScope {
public:
    Result<QVariant> name(const QString &name) override
    {
        switch (name.size() % 3) {
        case 0: return QVariant(std::numeric_limits<qlonglong>::max());
        case 1: return QVariant(std::numeric_limits<qlonglong>::min());
        default: return QVariant(name);
        }
    }
    Result<QVariant> field(const QString &, const QString &field) override { return QVariant(field); }
    Result<QVariant> aggregate(AggregateKind, const Expression &argument) override
    {
        // Totals evaluate their argument for each row; once stands for them all.
        return argument.evaluate(*this);
    }
    const ReportFunction *function(const QString &) const override { return nullptr; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(tvx::fuzz::bytesOf(data, size));
    FuzzScope scope;
    if (const auto expression = Expression::parse(text)) {
        (void)expression->dataSets();
        (void)expression->evaluate(scope);
    }
    if (const auto object = TextTemplate::parse(text))
        (void)object->render(scope, QStringLiteral("#,##0.00"));
    return 0;
}
