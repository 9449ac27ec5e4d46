#pragma once

#include "platform/db/Result.h"
#include "platform/report/ReportTemplate.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace tvx::report {

// The template a designer edits, with the current band and object, and the layout of the
// design view: the bands one below the other across the printable width, each under a title
// strip. Lengths are millimetres; view coordinates start at the top-left corner of the first
// title strip at the left page margin, object coordinates at their band's top-left corner.
//
// Every edit keeps the template printable: objects stay inside their band and the printable
// width, a band is never lower than its lowest object, names stay unique.
class DesignDocument {
public:
    static constexpr double BandTitleHeight = 5;
    static constexpr double MinBandHeight = 2;
    static constexpr double MinObjectSize = 1;

    // What lies under a point of the view.
    struct Hit {
        enum class Part { None, BandTitle, Band, BandBottom, Object, ObjectHandle };
        Part part = Part::None;
        int band = -1;
        int object = -1;
    };

    explicit DesignDocument(ReportTemplate report = {});

    const ReportTemplate &report() const { return m_report; }
    // Starts over on another template, nothing selected, unmodified.
    void setReport(ReportTemplate report);
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    int currentBand() const { return m_band; }
    int currentObject() const { return m_object; }
    // A band alone (object -1) or an object of it; out of range selects nothing.
    void select(int band, int object = -1);
    const ReportBand *band(int band) const;
    const ReportObject *object(int band, int object) const;

    // Inserts a band of the kind where it prints (titles and page headers first, summaries
    // and page footers last, other bands after the current data or group band) and selects
    // it. Gives its index.
    int addBand(BandKind kind);
    bool removeBand(int band);
    // Swaps the band with its neighbour above (-1) or below (+1).
    bool moveBand(int band, int step);
    // Kind, name, height, data set, keys and condition of the band; its objects stay.
    Status setBandProperties(int band, const ReportBand &properties);
    bool setBandHeight(int band, double height);

    // A new object of the kind at a point of the band, in its default size, selected.
    int addObject(int band, ObjectKind kind, QPointF at);
    bool removeObject(int band, int object);
    bool moveObject(int band, int object, QPointF topLeft);
    bool resizeObject(int band, int object, QSizeF size);
    // Every property of the object; its place and size are kept inside the band.
    Status setObjectProperties(int band, int object, const ReportObject &properties);
    Status setPage(const ReportPage &page);

    double printableWidth() const { return m_report.page.printable().width(); }
    // Top of the band's area (below its title) in the view.
    double bandTop(int band) const;
    double viewHeight() const;
    QRectF objectRect(int band, int object) const;
    // `tolerance` is how near an edge or handle a point may be to hit it.
    Hit hitTest(QPointF point, double tolerance) const;

private:
    ReportObject *mutableObject(int band, int object);
    QString uniqueName(const QString &stem) const;
    bool nameTaken(const QString &name, const void *except) const;
    QRectF fitted(const ReportBand &band, QRectF rect, ObjectKind kind) const;
    double lowestObject(const ReportBand &band) const;
    int insertionPlace(BandKind kind) const;
    void changed() { m_modified = true; }

    ReportTemplate m_report;
    int m_band = -1;
    int m_object = -1;
    bool m_modified = false;
};

} // namespace tvx::report
