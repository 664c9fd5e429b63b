/*
 * Keeps the ratios in order of last use: a known ratio moves to the back, a new one is appended,
 * and past kKeptRatios the front one is dropped along with all its pictures.
 */
#include "dialogs/look/PictureCache.h"

#include <algorithm>

namespace zandrel {

QPixmap& PictureCache::Slot(int key, qreal dpr) {
    const auto known = std::find(ratios_.begin(), ratios_.end(), dpr);
    if (known == ratios_.end()) {
        ratios_.push_back(dpr);
        if (ratios_.size() > kKeptRatios) {
            const qreal oldest = ratios_.front();
            ratios_.erase(ratios_.begin());
            std::erase_if(pictures_,
                          [oldest](const auto& entry) { return entry.first.second == oldest; });
        }
    } else if (known + 1 != ratios_.end()) {
        ratios_.erase(known);
        ratios_.push_back(dpr);
    }
    return pictures_[{key, dpr}];
}

}  // namespace zandrel
