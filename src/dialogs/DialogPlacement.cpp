#include "dialogs/DialogPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zandrel {

namespace {

bool CoversAny(const QRect& place, const std::vector<QRect>& keepClear) {
    return std::any_of(keepClear.begin(), keepClear.end(),
                       [&](const QRect& r) { return place.intersects(r); });
}

// Moves `place` onto `screen` as far as it fits; where it cannot fit, its top left stays on it.
QRect OnScreen(QRect place, const QRect& screen) {
    if (!screen.isValid()) return place;
    if (place.right() > screen.right()) place.moveRight(screen.right());
    if (place.bottom() > screen.bottom()) place.moveBottom(screen.bottom());
    if (place.left() < screen.left()) place.moveLeft(screen.left());
    if (place.top() < screen.top()) place.moveTop(screen.top());
    return place;
}

}  // namespace

bool DialogPlacement::Place(QWidget* dialog, QSize size) const {
    if (!place_) return false;
    const QRect place = place_(size);
    if (!place.isValid()) return false;
    dialog->setGeometry(place);
    return true;
}

QRect ChooseDialogPlace(QSize size, const QRect& table, const std::vector<QRect>& keepClear,
                        const QRect& screen) {
    const QRect centred(table.x() + (table.width() - size.width()) / 2,
                        table.y() + (table.height() - size.height()) / 2, size.width(),
                        size.height());
    const QRect first = OnScreen(centred, screen);
    if (!CoversAny(first, keepClear)) return first;

    // Every place inside the table (and on the screen) in steps of two pixels; the nearest to the
    // centre that covers nothing to keep clear wins.
    QRect area = table;
    if (screen.isValid()) area &= screen;
    const int lastX = area.right() - size.width() + 1;
    const int lastY = area.bottom() - size.height() + 1;
    long long bestDistance = std::numeric_limits<long long>::max();
    QRect best;
    for (int y = area.top(); y <= lastY; y += 2) {
        for (int x = area.left(); x <= lastX; x += 2) {
            const QRect place(QPoint(x, y), size);
            const long long dx = x - centred.x(), dy = y - centred.y();
            const long long distance = dx * dx + dy * dy;
            if (distance >= bestDistance || CoversAny(place, keepClear)) continue;
            bestDistance = distance;
            best = place;
        }
    }
    return best.isValid() ? best : first;
}

}  // namespace zandrel
