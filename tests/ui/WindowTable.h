// The table window over the scripted platform, shown, as the window tests start from it.
#pragma once

#include "ScriptedPlatform.h"
#include "dialogs/look/Pictures.h"
#include "ui/TableWindow.h"

namespace zandrel::test {

struct WindowTable {
    ScriptedPlatform platform;
    Game game{platform, 1};
    TableWindow window{game, Pictures::Shared()};

    WindowTable() { window.show(); }
};

}  // namespace zandrel::test
