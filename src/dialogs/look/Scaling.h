// The table and its dialogs are laid out in design pixels (the table is 800 by 560) and drawn at
// one uniform scale. Each widget keeps its design geometry and font; laying out at a scale gives
// it the scaled geometry (every edge rounded on its own, so neighbours stay neighbours) and the
// font scaled in points, so that text is drawn by the font engine at its real size and stays
// sharp. Custom painting reads the scale with DesignScaleOf and draws its lines and pictures to
// match.
#pragma once

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

namespace zandrel {

// A design coordinate (an edge or a position) at a scale, halves rounded up.
int ScaledEdge(qreal design, qreal scale);
QPoint ScaledPoint(const QPoint& design, qreal scale);
// A design rectangle at a scale: each edge is scaled and rounded by itself.
QRect ScaledRect(const QRect& design, qreal scale);
// The width of a line one design pixel wide: at least one pixel.
int LineWidth(qreal scale);
// The font at a scale: its point (or pixel) size multiplied.
QFont ScaledFont(const QFont& design, qreal scale);

// The scale the widget is drawn at: the one its layout was last applied with, 1 when none was.
qreal DesignScaleOf(const QWidget* widget);
// Where the design's top left lies in the widget's window (the origin its layout was last applied
// with), (0, 0) when none was.
QPoint DesignOriginOf(const QWidget* widget);

// The largest scale at which `design` fits into `area`, never below `minimum`.
qreal FittingScale(QSize area, QSize design, qreal minimum = 0);
// Where a design of `design` size drawn at `scale` lies centred in `area` (never left of or above
// its top left).
QPoint CentredOrigin(QSize area, QSize design, qreal scale);

// Keeps the design geometry, fonts, margins and frame widths of the widgets under a root widget
// and lays them out again at a scale. Widgets are taken over as they stand when Adopt is called;
// widgets inside scroll areas and laid out by layouts are left to those.
class DesignLayout {
  public:
    explicit DesignLayout(QWidget* root) : root_(root) {}

    // Takes every widget under the root not yet known, with its present geometry and font as its
    // design, and the root's font.
    void Adopt();
    // Forgets every widget, so that the next Adopt takes the present geometry as the design.
    void Clear();

    // Lays every widget out at `scale`; the root's children are offset by `origin` (in root
    // pixels), which is where the design's top left lands.
    void Apply(qreal scale, QPoint origin = {});

    // Moves a widget in design coordinates (relative to its parent), at the present scale.
    void MoveTo(QWidget* widget, QPoint designPos);
    // Gives a widget another design geometry, at the present scale.
    void SetDesignGeometry(QWidget* widget, const QRect& design);

    qreal Scale() const { return scale_; }
    QPoint Origin() const { return origin_; }
    // A widget's design geometry relative to its parent; an invalid rectangle when unknown.
    QRect DesignGeometry(const QWidget* widget) const;
    // A widget's design font (its own or, when it has none, the root's).
    QFont DesignFont(const QWidget* widget) const;
    // Root pixels to design coordinates and back.
    QPointF ToDesign(const QPointF& rootPos) const;
    QRect ToRoot(const QRect& design) const;

  private:
    struct Entry {
        QPointer<QWidget> widget;
        QWidget* parent;
        QRect design;
        bool ownFont;
        QFont font;
        QMargins margins;
        int lineWidth;  // QFrame's, -1 when not a frame
        bool fixedSize;
    };
    void AdoptChildren(QWidget* parent);
    Entry* Find(const QWidget* widget);
    const Entry* Find(const QWidget* widget) const;
    QPoint AbsoluteDesign(const Entry& entry) const;
    void Place(const Entry& entry);

    QWidget* root_;
    bool rootFont_ = false;
    QFont rootDesignFont_;
    std::vector<Entry> entries_;  // parents before their children
    qreal scale_ = 1.0;
    QPoint origin_;
};

}  // namespace zandrel
