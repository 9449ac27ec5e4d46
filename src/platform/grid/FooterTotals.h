#pragma once

#include "platform/grid/FooterKind.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace tvx::grid {

class DataSetModel;

// The footer values of a grid: per field a fixed text, or the sum, count or average of
// the field's non-null values over all rows. Any change of the rows only marks the values
// stale; they are computed again, in one pass over the rows, when next asked for, so a
// burst of edits or a repaint costs no more than one pass.
class FooterTotals : public QObject {
    Q_OBJECT
public:
    explicit FooterTotals(const DataSetModel *model, QObject *parent = nullptr);

    // Fields are matched without regard to letter case; a field named twice keeps the last.
    void setFooter(const QString &field, FooterKind kind, const QString &text = {});
    void clear();
    bool isEmpty() const { return m_footers.isEmpty(); }

    FooterKind kind(const QString &field) const;
    FooterKind columnKind(int column) const; // of the model column's field
    // Sum and average as double, count as int, the text for Text; invalid for no footer.
    QVariant value(const QString &field) const;
    // The footer cell of a model column as shown, in the field's display format (a
    // masked column's footer is masked too).
    QString text(int column) const;

signals:
    void changed();

private:
    struct Footer {
        QString field;
        FooterKind kind = FooterKind::None;
        QString text;
        double sum = 0;
        int count = 0;
    };
    const Footer *find(const QString &field) const;
    void invalidate();
    void compute() const;

    const DataSetModel *m_model;
    mutable QList<Footer> m_footers;
    mutable bool m_stale = true;
};

} // namespace tvx::grid
