// The loadable modules the program looks for in its install paths.
#pragma once

#include <memory>

#include "app/InstallPaths.h"
#include "ui/SoundPlayer.h"

namespace zandrel {

// Loads the sound module, which lies beside a program run from its own folder, or in the
// library folder of an installation, and makes its player for the sounds in `paths.soundDir`.
// Without it (the reason said on the standard error) the game plays in silence: null.
std::unique_ptr<SoundPlayer> LoadSoundPlayer(const InstallPaths& paths);

}  // namespace zandrel
