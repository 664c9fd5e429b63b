// A session as it is kept between hands, without any card: what the session file holds of the
// table.
#pragma once

#include <array>

#include "common/Stakes.h"
#include "common/Types.h"

namespace zandrel {

// What is kept of a session between hands (the session file holds it, with the name).
struct SavedTable {
    std::array<Integer, 4> cash{};
    std::array<Total, 4> totals{};
    Integer dealer = kStakes.DealerBeforeFirst();
    Integer handNumber = 0;
    bool sessionActive = false;
};

}  // namespace zandrel
