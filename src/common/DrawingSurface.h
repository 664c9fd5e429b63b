// The drawing surface of the table as plain data: the pictures painted on it, in order. The cards
// paint onto it; the window copies it onto the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace zandrel {

// Picture numbers of the drawing surface: 0..51 the card faces, then the back and the eraser.
inline constexpr int kPictureBack = 52;
inline constexpr int kPictureEraser = 53;

struct Painting {
    std::int16_t picture = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const Painting&) const = default;
};

// What has been painted on the table since it was last cleared, oldest first. Each painting lies
// over the ones before it.
class DrawingSurface {
  public:
    void Paint(int picture, int x, int y) {
        paintings_.push_back({static_cast<std::int16_t>(picture), static_cast<std::int16_t>(x),
                              static_cast<std::int16_t>(y)});
    }
    void Clear() {
        paintings_.clear();
        ++clears_;
    }
    const std::vector<Painting>& Paintings() const { return paintings_; }
    // Counts the clears, so a viewer can tell a fresh surface from one that only grew.
    std::uint64_t Clears() const { return clears_; }

  private:
    std::vector<Painting> paintings_;
    std::uint64_t clears_ = 0;
};

}  // namespace zandrel
