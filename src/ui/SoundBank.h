// The game's sound cues, played with Qt Multimedia. Each cue is loaded once at start-up from the
// program's folder; playing one cuts off the one still sounding. A cue whose file is missing or
// cannot be played is skipped without a word, and with no audio device nothing plays at all: the
// game never waits for a sound.
#pragma once

#include <QString>

#include <array>
#include <memory>

#include "ui/SoundPlayer.h"

class QSoundEffect;

namespace zandrel {

class SoundBank : public SoundPlayer {
  public:
    // Loads the cue files found in `dir`. With `enabled` false, or ZANDREL_NO_SOUND=1 in the
    // environment, nothing is loaded and Play does nothing.
    explicit SoundBank(QString dir, bool enabled = true);
    ~SoundBank() override;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Starts the cue without waiting; the cue playing before is stopped.
    void Play(Sound sound) override;

    // False when sound was switched off.
    bool Enabled() const { return enabled_; }
    // True when the cue's file was found and handed to the player (it may still fail to decode).
    bool HasCue(Sound sound) const;
    // True when the cue has finished loading and can be heard.
    bool Loaded(Sound sound) const;
    // True when no cue is still loading: each is ready, failed or absent.
    bool Settled() const;

  private:
    static constexpr int kCues = 6;
    bool enabled_;
    std::array<std::unique_ptr<QSoundEffect>, kCues> effects_;
    QSoundEffect* playing_ = nullptr;
};

}  // namespace zandrel
