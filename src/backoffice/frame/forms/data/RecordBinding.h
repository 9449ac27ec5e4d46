#pragma once

#include "platform/db/DataSet.h"

#include <QList>
#include <QObject>
#include <QString>

class QWidget;

namespace tvx::frame {

// Binds input controls to fields of a data set's current row, as data-aware controls do:
// the controls show the row, and what the operator types goes into it (starting an edit).
// Bound are line edits, plain-text edits, check boxes (1 or 0), combo boxes (the item index,
// or the item data when the items carry data), spin boxes, double spin boxes and date edits.
class RecordBinding : public QObject, private db::DataSetObserver {
    Q_OBJECT

public:
    explicit RecordBinding(QObject *parent = nullptr);
    ~RecordBinding() override;

    // The data set is not owned; detach it (nullptr) before it goes away.
    void setDataSet(db::DataSet *dataSet);
    db::DataSet *dataSet() const { return m_dataSet; }

    // Binds a control of one of the kinds above; other controls are refused.
    bool bind(QWidget *editor, const QString &field);
    QWidget *editorOf(const QString &field) const;
    QList<QWidget *> editors() const;

    // Disabled controls show the row without letting it change (view mode).
    void setEditorsEnabled(bool enabled);

    // Shows the current row's values again.
    void refresh();

private:
    struct Bound {
        QWidget *editor;
        QString field;
    };

    void dataSetReset() override { refresh(); }
    void rowChanged(int row) override;
    void currentRowChanged(int) override { refresh(); }
    void show(const Bound &bound) const;
    void store(QWidget *editor, const QVariant &value);

    db::DataSet *m_dataSet = nullptr;
    QList<Bound> m_bound;
    bool m_storing = false;
};

} // namespace tvx::frame
