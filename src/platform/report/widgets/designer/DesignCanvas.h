#pragma once

#include "platform/report/widgets/designer/DesignDocument.h"

#include <QWidget>

#include <optional>

namespace tvx::report {

// The design view of a template: its bands one below the other, each under a title strip,
// with their objects. A click selects; dragging an object moves it, dragging its lower right
// corner sizes it, dragging a band's lower edge sets the band's height. With an insert tool
// chosen, the next click in a band places a new object there. Delete removes the selected
// object, the arrow keys move it and with Shift size it, a grid step at a time.
class DesignCanvas : public QWidget {
    Q_OBJECT

public:
    // Places and sizes snap to this grid while dragging, in millimetres.
    static constexpr double GridStep = 0.5;

    explicit DesignCanvas(DesignDocument &document, QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The kind the next click in a band places; nullopt ends inserting.
    void setInsertTool(std::optional<ObjectKind> kind);
    std::optional<ObjectKind> insertTool() const { return m_insertTool; }

    // Between the widget's pixels and the view's millimetres.
    double pixelsPerMm() const;
    QPointF toView(QPointF pixel) const;
    QPointF toPixels(QPointF mm) const;

    // The document was changed from outside: lay out and paint again.
    void refresh();

    QSize sizeHint() const override;

signals:
    void selectionChanged();
    void documentChanged();
    // A double click on an object: the designer opens its text.
    void objectActivated();
    void insertToolChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };

    void paintBand(QPainter &painter, int band) const;
    void paintObject(QPainter &painter, const ReportObject &object, const QRectF &pixels) const;
    QRectF pixelRect(const QRectF &mm) const;
    void select(int band, int object);
    void edited(bool changed);

    DesignDocument &m_document;
    double m_zoom = 1;
    std::optional<ObjectKind> m_insertTool;
    Drag m_drag = Drag::None;
    QPointF m_grab;  // millimetres from the dragged object's corner to the mouse
};

} // namespace tvx::report
