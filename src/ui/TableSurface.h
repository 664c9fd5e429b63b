// The table's drawing surface: the canvas the game's pictures are painted on, under every
// control, and the scale the table is drawn at.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "common/DrawingSurface.h"
#include "dialogs/look/Scaling.h"
#include "presenter/TableLayout.h"

namespace zandrel {

class Pictures;

// The table's design size, and the smallest scale it is drawn at (its text stays readable).
inline constexpr QSize kTableDesignSize(kTableLayout.size.width, kTableLayout.size.height);
inline constexpr qreal kMinimumTableScale = 0.75;

// The drawing surface: keeps what has been painted on the table until it is cleared, and lies
// under every control. It copies the model's list of paintings onto a kept canvas, so a repaint
// never has to redraw the cards one by one.
//
// The table is drawn at the largest scale at which its design size fits the surface, centred, with
// the table colour beyond; the controls on it are laid out again at that scale (see Scaling.h).
//
// A panel beside the table (the odds) is laid out with the table's controls, at the table's
// scale, right of the table: in the margin where the table leaves room enough, the table moved
// left as far as it takes; where the surface is too narrow even then, the table is drawn smaller
// so that both fit. The panel never lies over the table. Without one the table is as before.
class TableSurface : public QWidget {
  public:
    TableSurface(const DrawingSurface& model, Pictures& pictures, QWidget* parent);

    // Paints what the model has gained since the last call; refills from the model after a clear.
    void SyncPaintings();
    // The canvas as painted so far (for tests); none while nothing is painted on the table.
    const QPixmap& Canvas() const { return canvas_; }

    // Takes the controls made on the surface so far into its layout, at their design geometry.
    void AdoptControls();
    // The controls' layout: their design geometry, the scale and where the table is drawn.
    const DesignLayout& Layout() const { return layout_; }
    // Moves a control to a place given in design pixels.
    void MoveControl(QWidget* control, QPoint designPos) { layout_.MoveTo(control, designPos); }
    qreal Scale() const { return layout_.Scale(); }
    // Where the table's design area is drawn, in surface pixels.
    QRect TableRect() const;

    // The panel beside the table, made on the surface at its design place; none to take it away
    // (before it goes).
    void SetSidePanel(QWidget* panel);
    // The surface's width that draws the table and its panel at `scale`.
    int WidthAt(qreal scale) const;

    // A mouse button pressed on the table itself, in design pixels.
    std::function<void(int x, int y)> onMouseDown;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FitToSize();
    QSize DesignArea() const;
    void NewCanvas();
    void Refill();
    QRect PaintOne(QPainter& painter, const Painting& painting);
    bool CanvasOutOfDate() const;

    const DrawingSurface& model_;
    Pictures& pictures_;
    DesignLayout layout_;
    QPixmap canvas_;         // none while the table is bare
    qreal canvasScale_ = 0;  // the scale the canvas was painted at
    std::uint64_t clears_ = 0;
    std::size_t painted_ = 0;
    bool stale_ = true;  // the canvas must be refilled from the model
    QPointer<QWidget> side_;
};

}  // namespace zandrel
