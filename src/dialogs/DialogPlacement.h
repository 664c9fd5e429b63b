// Where a dialog stands and the scale it is drawn at. The window a dialog belongs to gives it
// both when it shows the dialog: the table window draws its table at a scale, and its dialogs are
// drawn at that scale and placed over its drawing, clear of the cards where they fit. A dialog
// given no placement (shown before there is a table) is drawn at the design size, and places
// itself.
#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace zandrel {

class DialogPlacement {
  public:
    // No window to stand over.
    DialogPlacement() = default;
    // `scale` tells the scale to draw at, `place` where a dialog window whose inside has the
    // size given goes, in screen coordinates (an invalid rectangle when it has no place, its
    // window gone). Both are asked again at every showing, as the window may have changed.
    DialogPlacement(std::function<qreal()> scale, std::function<QRect(QSize)> place)
        : scale_(std::move(scale)), place_(std::move(place)) {}

    // True when a window gives the dialog its place.
    explicit operator bool() const { return static_cast<bool>(place_); }

    // The scale to draw at: the window's, 1 without one.
    qreal Scale() const { return scale_ ? scale_() : 1.0; }

    // Moves the top-level `dialog`, whose inside is `size` large, to its place (a title bar, if
    // any, stands above it). False, and nothing moved, when it has none.
    bool Place(QWidget* dialog, QSize size) const;

  private:
    std::function<qreal()> scale_;
    std::function<QRect(QSize)> place_;
};

// The place for a dialog of `size` over `table` (both in screen coordinates): centred over the
// table when that covers none of the rectangles to keep clear; otherwise the place nearest the
// centre, inside the table, that covers none of them; when there is no such place, centred. It
// is kept on `screen` (when valid) as far as it fits.
QRect ChooseDialogPlace(QSize size, const QRect& table, const std::vector<QRect>& keepClear,
                        const QRect& screen);

}  // namespace zandrel
