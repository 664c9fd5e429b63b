// The pictures made so far, by a key of the caller's and the device pixel ratio they were made
// for, kept for the few ratios asked for last.
#pragma once

#include <QPixmap>

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace zandrel {

class PictureCache {
  public:
    // The place of picture `key` at ratio `dpr`: a null pixmap until one is put there. Asking
    // for a new ratio forgets every picture of the ratio asked for longest ago, once more than
    // kKeptRatios are known.
    QPixmap& Slot(int key, qreal dpr);

    // A table being resized asks for a new ratio at every step, and the pictures of the old ones
    // would only fill the memory.
    static constexpr std::size_t kKeptRatios = 4;

  private:
    std::map<std::pair<int, qreal>, QPixmap> pictures_;
    std::vector<qreal> ratios_;  // the latest last
};

}  // namespace zandrel
