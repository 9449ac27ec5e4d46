#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace tvx::db {
class Connection;
}

namespace tvx::masterdata {

class TfrmGoodsEdit;

// A page that another part of the back office adds to the goods editor (the pictures per
// colour, for one). The editor creates one per registered factory, tells it each time a goods
// is opened, and lets it write inside the goods' save transaction, after the goods row.
class GoodsEditorPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The tab's caption.
    virtual QString caption() const = 0;
    virtual void recordOpened(TfrmGoodsEdit &editor) = 0;
    virtual Status saveInTransaction(db::Connection &connection, db::DataSet &record) = 0;
};

using GoodsEditorPageFactory = std::function<GoodsEditorPage *(TfrmGoodsEdit &editor)>;

// Registered at start-up, before the first goods editor is made.
void AddGoodsEditorPage(GoodsEditorPageFactory factory);
const QList<GoodsEditorPageFactory> &goodsEditorPages();

// A further write of every goods save, after the goods row and its pages, inside the save's
// transaction (the colour/size barcodes, for one).
using GoodsSaveStep = std::function<Status(db::Connection &connection, db::DataSet &record)>;
void AddGoodsSaveStep(GoodsSaveStep step);
const QList<GoodsSaveStep> &goodsSaveSteps();

// The label window for one goods ("Pint BarCode" of the editor); the button shows only once
// one is set.
using GoodsLabelPrinter = std::function<void(QWidget *owner, const QString &goodsNo)>;
void SetGoodsLabelPrinter(GoodsLabelPrinter printer);
const GoodsLabelPrinter &goodsLabelPrinter();

} // namespace tvx::masterdata
