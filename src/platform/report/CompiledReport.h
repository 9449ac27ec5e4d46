#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/Result.h"
#include "platform/report/BandPlan.h"
#include "platform/report/Expression.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextTemplate.h"

#include <QHash>
#include <QImage>
#include <QList>

namespace tvx::report {

// A template read for printing with one window's data: every text parsed once, every data
// set a band prints found, the stored pictures decoded. Refers to both, which must outlive it.
struct CompiledReport {
    struct Object {
        const ReportObject *object = nullptr;
        int index = -1;  // in objects(), the order of the template
        TextTemplate text;
        QImage picture;  // the stored picture
    };
    struct Band {
        const ReportBand *band = nullptr;
        const db::DataSet *dataSet = nullptr;
        Expression condition;
        QList<Object> objects;
    };

    const ReportTemplate *report = nullptr;
    const ReportData *data = nullptr;
    BandPlan plan;
    QList<Band> bands;
    // Expressions of the variables the template declares and of those the window set as
    // expressions, by folded name.
    QHash<QString, Expression> templateVariables;
    QHash<QString, Expression> windowVariables;

    static Result<CompiledReport> compile(const ReportTemplate &report, const ReportData &data);
    // The template's objects in band order, as PreparedReport keeps them.
    QList<ReportObject> objects() const;
    // "Memo1 (band "MasterData1")" for messages.
    QString label(const Band &band, const Object &object) const;
};

} // namespace tvx::report
