/*
 * Prepares a template and a window's data for printing, so that mistakes in them surface before
 * any row is printed. The band plan comes first, then the variables, then each band with its data
 * set, condition and objects, and last the links between detail and master bands, which need both
 * the plan and the data sets found. The first problem ends the work with a message naming the
 * place. The result points into the template and the data instead of copying them.
 */
#include "platform/report/CompiledReport.h"

namespace tvx::report {

namespace {

QString folded(const QString &name) { return name.trimmed().toCaseFolded(); }

// Adds to the parser's error the name of what was being read, so the message tells the user where
// to look.
Result<Expression> parseNamed(const QString &what, const QString &text)
{
    auto expression = Expression::parse(text);
    if (!expression)
        return Result<Expression>::failure(QStringLiteral("%1 cannot be read: %2.").arg(what, expression.error()));
    return expression;
}

} // namespace

Result<CompiledReport> CompiledReport::compile(const ReportTemplate &report, const ReportData &data)
{
    auto plan = BandPlan::of(report);
    if (!plan)
        return Result<CompiledReport>::failure(plan.error());
    CompiledReport out;
    out.report = &report;
    out.data = &data;
    out.plan = *plan;
    auto refuse = [](const QString &error) { return Result<CompiledReport>::failure(error); };

    for (const ReportVariable &v : report.variables) {
        auto expression = parseNamed(QStringLiteral("The variable \"%1\"").arg(v.name), v.expression);
        if (!expression)
            return refuse(expression.error());
        // Of two variables whose names fold to the same key, the later one replaces the earlier.
        out.templateVariables.insert(folded(v.name), *expression);
    }
    for (const ReportData::Variable &v : data.variables()) {
        // A variable without an expression carries a plain value, which BandScope reads straight
        // from the data.
        if (v.expression.isEmpty())
            continue;
        auto expression = parseNamed(QStringLiteral("The variable \"%1\"").arg(v.name), v.expression);
        if (!expression)
            return refuse(expression.error());
        out.windowVariables.insert(folded(v.name), *expression);
    }

    // Runs on across bands so that it matches the position in objects(): after bands with 2 and 3
    // objects, the next band's first object gets 5.
    int index = 0;
    for (int b = 0; b < report.bands.size(); ++b) {
        const ReportBand &source = report.bands.at(b);
        Band band;
        band.band = &source;
        // A master band may name no data set and then keeps a null pointer here; BandPlan has
        // already refused a detail band without one.
        if (source.isData() && !source.dataSet.isEmpty()) {
            band.dataSet = data.dataSet(source.dataSet);
            if (!band.dataSet)
                return refuse(QStringLiteral("The %1 prints the data set \"%2\", which is not given.")
                                  .arg(bandLabel(report, b), source.dataSet));
            // The detail key belongs to this band's own data set and can be checked now; the
            // master key waits until all bands are compiled.
            if (!source.detailKey.isEmpty() && !band.dataSet->hasField(source.detailKey))
                return refuse(QStringLiteral("The data set \"%1\" has no field \"%2\".")
                                  .arg(source.dataSet, source.detailKey));
        }
        if (source.kind == BandKind::GroupHeader) {
            auto condition = parseNamed(QStringLiteral("The condition of the %1").arg(bandLabel(report, b)),
                                        source.condition);
            if (!condition)
                return refuse(condition.error());
            band.condition = *condition;
        }
        for (const ReportObject &object : source.objects) {
            Object compiled;
            compiled.object = &object;
            compiled.index = index++;
            // The text is parsed for every kind of object, so a text that cannot be read refuses
            // the report even on a picture.
            auto text = TextTemplate::parse(object.text);
            if (!text)
                return refuse(QStringLiteral("%1 (%2): %3.").arg(object.name, bandLabel(report, b), text.error()));
            compiled.text = *text;
            // A picture object without stored bytes is no error and keeps a null image; bytes that
            // do not decode are refused.
            if (object.kind == ObjectKind::Picture && !object.image.isEmpty()) {
                compiled.picture = QImage::fromData(object.image);
                if (compiled.picture.isNull())
                    return refuse(QStringLiteral("%1 (%2): the stored picture cannot be read.")
                                      .arg(object.name, bandLabel(report, b)));
            }
            band.objects.append(compiled);
        }
        out.bands.append(band);
    }
    // A detail band's master key must be a field of its master's data set.
    for (const BandPlan::Master &master : out.plan.masters) {
        // Null when the master band names no data set, in which case any master key is refused.
        const db::DataSet *masterData = out.bands.at(master.band).dataSet;
        for (int d : master.details) {
            const QString &key = report.bands.at(d).masterKey;
            if (!key.isEmpty() && (!masterData || !masterData->hasField(key)))
                return refuse(QStringLiteral("The %1 links to the field \"%2\", which its master band does not print.")
                                  .arg(bandLabel(report, d), key));
        }
    }
    return out;
}

// Must walk bands and objects in the same order as compile, because Object::index counts positions
// in this list.
QList<ReportObject> CompiledReport::objects() const
{
    QList<ReportObject> out;
    for (const ReportBand &band : report->bands)
        out.append(band.objects);
    return out;
}

QString CompiledReport::label(const Band &band, const Object &object) const
{
    // The band's number comes from its address, so `band` must be an element of this report's own
    // `bands`; a copy would give a meaningless index.
    const int b = int(&band - bands.constData());
    const QString name = object.object->name.isEmpty() ? QStringLiteral("An object") : object.object->name;
    return QStringLiteral("%1 (%2)").arg(name, bandLabel(*report, b));
}

} // namespace tvx::report
