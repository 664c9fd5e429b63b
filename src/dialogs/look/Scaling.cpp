/*
 * Lays out widgets designed at fixed pixel positions on a window of any size. FittingScale and
 * CentredOrigin choose a scale and an offset, and the Scaled functions round design values to
 * pixels. DesignLayout records each child's design geometry, font, margins and frame width through
 * Adopt, then rebuilds them from those records on every Apply. Adopt reads the current geometry as
 * the design, so it must run while the widgets still have it.
 */
#include "dialogs/look/Scaling.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QLayout>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace zandrel {

namespace {
constexpr const char* kScaleProperty = "zandrelDesignScale";
constexpr const char* kOriginProperty = "zandrelDesignOrigin";

// Zero and negative margins stay as they are, and a positive one never drops below 1: a margin of
// 1 at scale 0.4 gives floor(0.9) = 0, which is raised to 1.
int ScaledMargin(int margin, qreal scale) {
    return margin <= 0 ? margin : std::max(1, ScaledEdge(margin, scale));
}
}  // namespace

int ScaledEdge(qreal design, qreal scale) {
    // Rounds half up: 3 at scale 1.5 gives 5, and -3 at 1.5 gives floor(-4.0) = -4.
    return static_cast<int>(std::floor(design * scale + 0.5));
}

QPoint ScaledPoint(const QPoint& design, qreal scale) {
    return {ScaledEdge(design.x(), scale), ScaledEdge(design.y(), scale)};
}

QRect ScaledRect(const QRect& design, qreal scale) {
    // The edges are scaled rather than the width, so rects that touch in the design still touch:
    // at 1.5, x 1 width 1 gives pixels 2..3, and x 2 width 1 gives 3..5.
    const int left = ScaledEdge(design.x(), scale);
    const int top = ScaledEdge(design.y(), scale);
    const int right = ScaledEdge(design.x() + design.width(), scale);
    const int bottom = ScaledEdge(design.y() + design.height(), scale);
    return {left, top, right - left, bottom - top};
}

int LineWidth(qreal scale) {
    return std::max(1, ScaledEdge(1, scale));
}

QFont ScaledFont(const QFont& design, qreal scale) {
    if (scale == 1.0) return design;
    QFont font = design;
    if (design.pointSizeF() > 0) {
        font.setPointSizeF(design.pointSizeF() * scale);
    } else if (design.pixelSize() > 0) {
        font.setPixelSize(std::max(1, ScaledEdge(design.pixelSize(), scale)));
    }
    return font;
}

qreal DesignScaleOf(const QWidget* widget) {
    // The nearest widget that carries the scale wins. The walk stops at the window, so a dialog
    // does not take its owner's scale, and the default is 1.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant scale = w->property(kScaleProperty);
        if (scale.isValid()) return scale.toReal();
        if (w->isWindow()) break;
    }
    return 1.0;
}

QPoint DesignOriginOf(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    const QVariant origin = window ? window->property(kOriginProperty) : QVariant();
    return origin.isValid() ? origin.toPoint() : QPoint();
}

qreal FittingScale(QSize area, QSize design, qreal minimum) {
    if (design.isEmpty()) return std::max(minimum, 1.0);
    // The smaller ratio keeps the whole design inside the area: area 800x600 with design 400x400
    // gives min(2, 1.5) = 1.5.
    return std::max(minimum, std::min(area.width() / qreal(design.width()),
                                      area.height() / qreal(design.height())));
}

QPoint CentredOrigin(QSize area, QSize design, qreal scale) {
    // The size is measured the way ScaledRect places widgets. With the numbers above, the drawn
    // size is 600x600 and the origin is (100, 0); the origin is never negative.
    const QSize drawn = ScaledRect(QRect(QPoint(0, 0), design), scale).size();
    return {std::max(0, (area.width() - drawn.width()) / 2),
            std::max(0, (area.height() - drawn.height()) / 2)};
}

// ------------------------------------------------------------------------------ DesignLayout

void DesignLayout::Adopt() {
    // Widgets deleted since (a panel closed, with its children) are forgotten.
    std::erase_if(entries_, [](const Entry& entry) { return entry.widget.isNull(); });
    // The root's font is scaled whether it was set or inherited: the widgets without a font of
    // their own take it from there.
    if (!rootFont_) {
        // Read only on the first Adopt after construction or Clear, so later calls do not take an
        // already scaled font as the design.
        rootFont_ = true;
        rootDesignFont_ = root_->font();
    }
    AdoptChildren(root_);
}

void DesignLayout::Clear() {
    entries_.clear();
    rootFont_ = false;
}

void DesignLayout::AdoptChildren(QWidget* parent) {
    // The children of a widget with a layout are left to that layout; the widget itself is still
    // recorded by its parent's pass.
    if (parent->layout()) return;  // placed by the layout
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A widget already known keeps the geometry recorded first, since its present geometry may
        // already be scaled.
        if (!Find(widget)) {
            auto* frame = qobject_cast<QFrame*>(widget);
            // A lineWidth of -1 marks a widget that is not a frame, and equal minimum and maximum
            // sizes mark a fixed size.
            entries_.push_back({widget, parent, widget->geometry(),
                                widget->testAttribute(Qt::WA_SetFont), widget->font(),
                                widget->contentsMargins(), frame ? frame->lineWidth() : -1,
                                widget->minimumSize() == widget->maximumSize()});
        }
        if (!qobject_cast<QAbstractScrollArea*>(widget)) AdoptChildren(widget);
    }
}

DesignLayout::Entry* DesignLayout::Find(const QWidget* widget) {
    for (Entry& entry : entries_)
        if (entry.widget == widget) return &entry;
    return nullptr;
}

const DesignLayout::Entry* DesignLayout::Find(const QWidget* widget) const {
    for (const Entry& entry : entries_)
        if (entry.widget == widget) return &entry;
    return nullptr;
}

QPoint DesignLayout::AbsoluteDesign(const Entry& entry) const {
    QPoint at = entry.design.topLeft();
    for (const QWidget* parent = entry.parent; parent && parent != root_;) {
        const Entry* up = Find(parent);
        if (!up) break;
        at += up->design.topLeft();
        parent = up->parent;
    }
    return at;
}

void DesignLayout::Place(const Entry& entry) {
    QWidget* widget = entry.widget;
    if (!widget) return;
    const QPoint at = AbsoluteDesign(entry);
    // The absolute rect is scaled first and then made relative to the parent's scaled place, which
    // keeps nested widgets on the root's pixel grid. At 1.5, a child at 1 inside a parent at 1
    // gets absolute 3 minus 2, which is 1, where scaling 1 on its own would give 2.
    QRect place = ScaledRect(QRect(at, entry.design.size()), scale_);
    if (entry.parent == root_) {
        place.translate(origin_);
    } else if (const Entry* parent = Find(entry.parent)) {
        place.translate(-ScaledPoint(AbsoluteDesign(*parent), scale_));
    }
    if (entry.ownFont) widget->setFont(ScaledFont(entry.font, scale_));
    if (!entry.margins.isNull()) {
        const QMargins& m = entry.margins;
        widget->setContentsMargins(ScaledMargin(m.left(), scale_), ScaledMargin(m.top(), scale_),
                                   ScaledMargin(m.right(), scale_),
                                   ScaledMargin(m.bottom(), scale_));
    }
    if (entry.lineWidth > 0)
        static_cast<QFrame*>(widget)->setLineWidth(ScaledMargin(entry.lineWidth, scale_));
    // setGeometry cannot change the size of a widget whose minimum equals its maximum, so the
    // fixed size is replaced with the scaled one.
    if (entry.fixedSize) {
        widget->setFixedSize(place.size());
        widget->move(place.topLeft());
    } else {
        widget->setGeometry(place);
    }
}

void DesignLayout::Apply(qreal scale, QPoint origin) {
    scale_ = scale;
    origin_ = origin;
    root_->setProperty(kScaleProperty, scale);
    if (root_->isWindow()) root_->setProperty(kOriginProperty, origin);
    if (rootFont_) root_->setFont(ScaledFont(rootDesignFont_, scale));
    for (const Entry& entry : entries_) Place(entry);
}

void DesignLayout::MoveTo(QWidget* widget, QPoint designPos) {
    Entry* entry = Find(widget);
    if (!entry) {
        widget->move(designPos);
        return;
    }
    QRect design = entry->design;
    design.moveTopLeft(designPos);
    SetDesignGeometry(widget, design);
}

void DesignLayout::SetDesignGeometry(QWidget* widget, const QRect& design) {
    Entry* entry = Find(widget);
    if (!entry) {
        widget->setGeometry(design);
        return;
    }
    if (entry->design == design) return;
    entry->design = design;
    // The widget and every adopted descendant are placed again, because their absolute positions
    // derive from this one.
    for (const Entry& e : entries_)
        if (e.widget == widget || widget->isAncestorOf(e.widget)) Place(e);
}

QRect DesignLayout::DesignGeometry(const QWidget* widget) const {
    const Entry* entry = Find(widget);
    return entry ? entry->design : QRect();
}

QFont DesignLayout::DesignFont(const QWidget* widget) const {
    for (const QWidget* w = widget; w && w != root_; w = w->parentWidget()) {
        const Entry* entry = Find(w);
        if (entry && entry->ownFont) return entry->font;
    }
    return rootDesignFont_;
}

QPointF DesignLayout::ToDesign(const QPointF& rootPos) const {
    // Reverses ToRoot for points: with origin (100, 0) and scale 1.5, the point (130, 45) gives
    // (20, 30).
    return (rootPos - QPointF(origin_)) / scale_;
}

QRect DesignLayout::ToRoot(const QRect& design) const {
    return ScaledRect(design, scale_).translated(origin_);
}

}  // namespace zandrel
