// The window that the dialogs stand over. The table window draws its table at a scale, and the
// dialogs it owns are drawn at that scale and placed over its drawing, clear of the cards where
// they fit.
#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

namespace zandrel {

class DialogHost {
  public:
    virtual ~DialogHost() = default;
    // The scale the dialogs are drawn at.
    virtual qreal DialogScale() const = 0;
    // Where a dialog window of this size goes, in screen coordinates.
    virtual QRect DialogPlace(QSize size) const = 0;
};

// The host behind `owner` (the window it belongs to), or null.
inline const DialogHost* HostOf(const QWidget* owner) {
    return owner ? dynamic_cast<const DialogHost*>(owner->window()) : nullptr;
}

// The scale for a dialog of `owner`: its host's, 1 without one.
inline qreal DialogScaleFor(const QWidget* owner) {
    const DialogHost* host = HostOf(owner);
    return host ? host->DialogScale() : 1.0;
}

// The place for a dialog of `size` over `table` (both in screen coordinates): centred over the
// table when that covers none of the rectangles to keep clear; otherwise the place nearest the
// centre, inside the table, that covers none of them; when there is no such place, centred. It
// is kept on `screen` (when valid) as far as it fits.
QRect ChooseDialogPlace(QSize size, const QRect& table, const std::vector<QRect>& keepClear,
                        const QRect& screen);

// Moves the top-level `dialog`, whose inside is `size` large, to its place over the owner's
// table. False, and nothing moved, when the owner has no host.
bool PlaceOverHost(QWidget* dialog, const QWidget* owner, QSize size);

}  // namespace zandrel
