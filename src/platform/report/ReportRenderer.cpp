/*
 * Makes a prepared report in three steps: the template is compiled against the data, its bands are
 * laid out on pages, and the objects of each placed band are evaluated into items. Group
 * conditions are needed while the layout is still being built, so they are evaluated through a
 * callback that has no layout to offer; objects come afterwards, when page count and scopes are
 * settled. An error in any step ends the preparation, but a barcode that cannot be encoded only
 * puts its message into the item. variableValue() compiles the template too, but lays nothing out.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/report/BandScope.h"
#include "platform/report/CompiledReport.h"
#include "platform/report/ReportLayout.h"

#include <memory>

namespace tvx::report {

namespace {

// Evaluates the objects of the placed bands into the items of pages.
class ItemMaker {
public:
    ItemMaker(const CompiledReport &report, const ReportLayout &layout) : m_report(report), m_layout(layout) {}

    // `index` counts from 0, the page number given to the scope from 1. One instance should make
    // all pages in order, since the line count runs on from page to page.
    Result<QList<PreparedItem>> page(int index)
    {
        QList<PreparedItem> items;
        const QPointF origin = m_report.report->page.printable().topLeft();
        for (const Placement &placement : m_layout.pages.at(index)) {
            const CompiledReport::Band &band = m_report.bands.at(placement.band);
            BandScope scope(m_report, &m_layout, m_layout.contextRow(placement), m_layout.scopes.at(placement.scope),
                            {index + 1, int(m_layout.pages.size())});
            // Item positions are measured from the sheet's corner: with a 10 mm top margin, a band
            // at 25 and an object at 2 within it, the item lies at 37.
            const QPointF bandOrigin = origin + QPointF(0, placement.y);
            for (const CompiledReport::Object &object : band.objects) {
                PreparedItem item;
                item.object = object.index;
                item.line = m_line;
                item.band = band.band->kind;
                item.rect = object.object->rect.translated(bandOrigin);
                if (Status s = fill(item, object, scope); !s)
                    return Result<QList<PreparedItem>>::failure(
                        QStringLiteral("%1: %2.").arg(m_report.label(band, object), s.error()));
                items.append(std::move(item));
            }
            // Counted for bands without objects too, so no two placed bands share a line number;
            // ReportTable tells lines apart by it.
            ++m_line;
        }
        return items;
    }

private:
    Status fill(PreparedItem &item, const CompiledReport::Object &object, BandScope &scope)
    {
        const ReportObject &o = *object.object;
        if (o.kind == ObjectKind::Line || o.kind == ObjectKind::Frame)
            return {};
        // The stored picture is used only when the object has no text; otherwise the text's value
        // supplies the bytes.
        if (o.kind == ObjectKind::Picture && object.text.isEmpty()) {
            item.picture = object.picture;
            return {};
        }
        const auto rendered = object.text.render(scope, o.format);
        if (!rendered)
            return Status::failure(rendered.error());
        if (o.kind == ObjectKind::Picture) {
            // Bytes that Qt cannot read as a picture give a null image, not an error.
            item.picture = QImage::fromData(rendered->value.toByteArray());
        } else if (o.kind == ObjectKind::Barcode) {
            barcode(item, o, rendered->text);
        } else {
            item.text = rendered->text;
            item.value = rendered->value;
        }
        return {};
    }

    // Labels print the same barcode many times in a row: the last symbol of each object
    // is kept for the next.
    void barcode(PreparedItem &item, const ReportObject &o, const QString &data)
    {
        // A new entry has no symbol, so its first data is encoded even when empty. Data that
        // failed leaves no symbol either and is encoded again the next time. Items with the same
        // data share one symbol through the pointer.
        Cached &cached = m_barcodes[item.object];
        if (!cached.symbol || cached.data != data) {
            auto symbol = BarcodeSymbol::encode(o.barcode, data, o.showText);
            cached.data = data;
            cached.error = symbol ? QString() : symbol.error();
            cached.symbol = symbol ? std::make_shared<const BarcodeSymbol>(*symbol) : nullptr;
        }
        item.barcode = cached.symbol;
        item.text = cached.symbol ? data : cached.error;
    }

    // A null symbol after encoding means the data was refused, and `error` says why.
    struct Cached {
        QString data;
        QString error;
        std::shared_ptr<const BarcodeSymbol> symbol;
    };

    const CompiledReport &m_report;
    const ReportLayout &m_layout;
    QHash<int, Cached> m_barcodes;
    int m_line = 0;
};

} // namespace

Result<PreparedReport> ReportRenderer::prepare(const ReportTemplate &report, const ReportData &data)
{
    auto compiled = CompiledReport::compile(report, data);
    if (!compiled)
        return Result<PreparedReport>::failure(compiled.error());
    const CompiledReport &c = *compiled;
    // The scope gets no layout and an empty row range, as neither pages nor totals exist yet; only
    // the current row is known.
    auto layout = ReportLayout::build(c, [&c](int header, const PrintedRow &row) -> Result<QVariant> {
        BandScope scope(c, nullptr, &row, {0, 0}, {});
        auto value = c.bands.at(header).condition.evaluate(scope);
        if (!value)
            return Result<QVariant>::failure(
                QStringLiteral("The condition of the %1: %2.").arg(bandLabel(*c.report, header), value.error()));
        return value;
    });
    if (!layout)
        return Result<PreparedReport>::failure(layout.error());

    PreparedReport out(report.page, data.title(), c.objects());
    ItemMaker maker(c, *layout);
    for (int page = 0; page < layout->pages.size(); ++page) {
        auto items = maker.page(page);
        if (!items)
            return Result<PreparedReport>::failure(items.error());
        out.appendPage(std::move(*items));
    }
    return out;
}

Result<QVariant> ReportRenderer::variableValue(const ReportTemplate &report, const ReportData &data,
                                               const QString &name)
{
    auto compiled = CompiledReport::compile(report, data);
    if (!compiled)
        return Result<QVariant>::failure(compiled.error());
    // A variable declared with an empty expression counts as undeclared here. The template is
    // compiled first, so one that does not compile fails even for a name nobody declares.
    if (!data.variable(name) && report.variable(name).isEmpty())
        return QVariant();
    BandScope scope(*compiled, nullptr, nullptr, {0, 0}, {});
    return scope.name(name);
}

} // namespace tvx::report
