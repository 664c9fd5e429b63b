// What plays the game's sound cues. The player itself (Qt Multimedia and the audio libraries
// behind it) lives in a module of its own that the program loads once the table is on the
// screen, so that none of those libraries is loaded before the first look at the table.
#pragma once

#include "presenter/Platform.h"

namespace zandrel {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Starts the cue without waiting; the cue playing before is stopped.
    virtual void Play(Sound sound) = 0;
};

// The module's one entry point: a player for the cue files in `dir` (UTF-8), or null.
using MakeSoundPlayer = SoundPlayer* (*)(const char* dir);
inline constexpr const char* kMakeSoundPlayer = "zandrel_make_sound_player";

}  // namespace zandrel
