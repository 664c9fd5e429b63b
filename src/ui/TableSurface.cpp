#include "ui/TableSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "dialogs/look/Pictures.h"
#include "ui/TableWidgets.h"

namespace zandrel {

TableSurface::TableSurface(const DrawingSurface& model, Pictures& pictures, QWidget* parent)
    : QWidget(parent), model_(model), pictures_(pictures), layout_(this) {
    Colour(this, kTableColour, kBlackColour);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(ScaledRect(QRect(QPoint(0, 0), kTableDesignSize), kMinimumTableScale).size());
}

void TableSurface::AdoptControls() {
    layout_.Adopt();
    // A surface not shown yet has no size of its own: it is fitted when it gets one.
    if (isVisible()) FitToSize();
}

QRect TableSurface::TableRect() const {
    return layout_.ToRoot(QRect(QPoint(0, 0), kTableDesignSize));
}

// The table's design area, and the panel's beside it.
QSize TableSurface::DesignArea() const {
    if (!side_) return kTableDesignSize;
    const QRect panel = layout_.DesignGeometry(side_);
    return QSize(std::max(kTableDesignSize.width(), panel.x() + panel.width()),
                 std::max(kTableDesignSize.height(), panel.y() + panel.height()));
}

int TableSurface::WidthAt(qreal scale) const {
    return ScaledRect(QRect(QPoint(0, 0), DesignArea()), scale).width();
}

void TableSurface::SetSidePanel(QWidget* panel) {
    side_ = panel;
    if (panel) {
        // At the design place it was made at, laid out at once at the present scale, which the
        // panel may leave as it is.
        layout_.Adopt();
        layout_.Apply(layout_.Scale(), layout_.Origin());
    }
    setMinimumSize(ScaledRect(QRect(QPoint(0, 0), DesignArea()), kMinimumTableScale).size());
    if (isVisible()) FitToSize();
}

// The largest scale at which the design fits, centred. Only a change of scale repaints the
// canvas; a window that only grows in one direction moves it.
void TableSurface::FitToSize() {
    const QSize area = DesignArea();
    const qreal scale = std::max(kMinimumTableScale, std::min(width() / qreal(area.width()),
                                                              height() / qreal(area.height())));
    const QSize drawn = ScaledRect(QRect(QPoint(0, 0), kTableDesignSize), scale).size();
    QPoint origin(std::max(0, (width() - drawn.width()) / 2),
                  std::max(0, (height() - drawn.height()) / 2));
    // The panel right of the table: the table keeps its place while the margin holds the panel.
    if (side_) origin.setX(std::max(0, std::min(origin.x(), width() - WidthAt(scale))));
    if (scale == layout_.Scale() && origin == layout_.Origin()) return;
    layout_.Apply(scale, origin);
    update();
}

bool TableSurface::CanvasOutOfDate() const {
    return stale_ || canvasScale_ != layout_.Scale() ||
           (!canvas_.isNull() && canvas_.devicePixelRatio() != devicePixelRatioF());
}

// The canvas covers the table's drawing at its scale, in device pixels; the paintings are placed
// in design pixels and each picture is made for the device pixels it covers.
void TableSurface::NewCanvas() {
    const qreal dpr = devicePixelRatioF();
    const QSize size = TableRect().size();
    canvas_ = QPixmap(QSize(qRound(size.width() * dpr), qRound(size.height() * dpr)));
    canvas_.setDevicePixelRatio(dpr);
    canvas_.fill(kTableColour);
}

// A table with nothing painted on it keeps no canvas: it is only the table colour.
void TableSurface::Refill() {
    const qreal scale = layout_.Scale();
    canvasScale_ = scale;
    if (model_.Paintings().empty()) {
        canvas_ = QPixmap();
    } else {
        NewCanvas();
        QPainter painter(&canvas_);
        painter.scale(scale, scale);
        for (const Painting& painting : model_.Paintings()) PaintOne(painter, painting);
    }
    painted_ = model_.Paintings().size();
    clears_ = model_.Clears();
    stale_ = false;
    update();
}

// Returns the place painted, in design pixels.
QRect TableSurface::PaintOne(QPainter& painter, const Painting& painting) {
    if (painting.picture < 0 || painting.picture > kPictureEraser) return {};
    const qreal ratio = canvas_.devicePixelRatio() * canvasScale_;
    const QPixmap picture = pictures_.Picture(painting.picture, ratio);
    painter.drawPixmap(painting.x, painting.y, picture);
    return QRect(QPoint(painting.x, painting.y), picture.deviceIndependentSize().toSize());
}

void TableSurface::SyncPaintings() {
    const auto& paintings = model_.Paintings();
    if (CanvasOutOfDate() || model_.Clears() != clears_ || paintings.size() < painted_) {
        Refill();
        return;
    }
    if (paintings.size() == painted_) return;
    if (canvas_.isNull()) NewCanvas();  // the first painting on the bare table
    QPainter painter(&canvas_);
    painter.scale(canvasScale_, canvasScale_);
    QRect changed;
    for (std::size_t i = painted_; i < paintings.size(); ++i)
        changed |= PaintOne(painter, paintings[i]);
    painted_ = paintings.size();
    // A pixel more all round: a picture's edge may fall inside a pixel at a scale.
    if (!changed.isEmpty()) update(layout_.ToRoot(changed).adjusted(-1, -1, 1, 1));
}

void TableSurface::paintEvent(QPaintEvent* event) {
    if (CanvasOutOfDate()) Refill();
    QPainter painter(this);
    if (canvas_.isNull()) {
        painter.fillRect(event->rect(), kTableColour);
        return;
    }
    const QRect table(layout_.Origin(), canvas_.deviceIndependentSize().toSize());
    for (const QRect& margin : QRegion(event->rect()) - table)
        painter.fillRect(margin, kTableColour);
    const QRect area = event->rect() & table;
    if (area.isEmpty()) return;
    const qreal dpr = canvas_.devicePixelRatio();
    const QPoint from = area.topLeft() - table.topLeft();
    painter.drawPixmap(
        area, canvas_,
        QRectF(from.x() * dpr, from.y() * dpr, area.width() * dpr, area.height() * dpr));
}

void TableSurface::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (onMouseDown) {
        const QPointF at = layout_.ToDesign(event->position());
        onMouseDown(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    }
}

void TableSurface::resizeEvent(QResizeEvent*) {
    FitToSize();
}

}  // namespace zandrel
