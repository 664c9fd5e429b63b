// The computer players' portraits, drawn by our own code: Hector, Nils and Kurt.
#pragma once

#include <QPixmap>
#include <QSize>

#include <array>

namespace zandrel {

// Hector 1 (48x61), Nils 2 (50x50), Kurt 3 (64x57).
inline constexpr std::array<QSize, 3> kPortraitSizes{QSize(48, 61), QSize(50, 50), QSize(64, 57)};

// The portrait of seat 1..3 at ratio `dpr`.
QPixmap PortraitPicture(int seat, qreal dpr);

}  // namespace zandrel
