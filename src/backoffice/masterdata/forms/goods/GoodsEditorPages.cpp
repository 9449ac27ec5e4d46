/*
 * Keeps the registered page factories, save steps and label printer for the whole program. Each
 * lives in a function-local static, created on first use, so registration does not depend on the
 * order in which files are initialised. Pages and steps keep their order of registration; a new
 * printer replaces the old one.
 */
#include "backoffice/masterdata/forms/goods/GoodsEditorPages.h"

namespace tvx::masterdata {

namespace {

QList<GoodsEditorPageFactory> &pages()
{
    static QList<GoodsEditorPageFactory> factories;
    return factories;
}

QList<GoodsSaveStep> &steps()
{
    static QList<GoodsSaveStep> list;
    return list;
}

GoodsLabelPrinter &labelPrinter()
{
    static GoodsLabelPrinter printer;
    return printer;
}

} // namespace

void SetGoodsLabelPrinter(GoodsLabelPrinter printer) { labelPrinter() = std::move(printer); }

const GoodsLabelPrinter &goodsLabelPrinter() { return labelPrinter(); }

void AddGoodsEditorPage(GoodsEditorPageFactory factory) { pages().append(std::move(factory)); }

const QList<GoodsEditorPageFactory> &goodsEditorPages() { return pages(); }

void AddGoodsSaveStep(GoodsSaveStep step) { steps().append(std::move(step)); }

const QList<GoodsSaveStep> &goodsSaveSteps() { return steps(); }

} // namespace tvx::masterdata
