// A playing card on the table: its id (common/CardId.h) and the side of it that is shown.
#pragma once

#include "common/CardId.h"

namespace zandrel {

// Which side of a card is shown.
enum class Face { Down, Up };

}  // namespace zandrel
