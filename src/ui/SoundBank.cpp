/*
 * Loads each cue file found in the given folder into its own QSoundEffect, stored at the slot
 * given by the Sound's integer value, and plays them on demand, stopping whichever effect was
 * started last. The enabled flag, also forced off by the environment switch, gates both loading
 * and playing. HasCue, Loaded and Settled only inspect the stored effects.
 */
#include "ui/SoundBank.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace zandrel {

namespace {

constexpr std::array<Sound, 6> kAllSounds{Sound::Card,   Sound::Down,  Sound::Coin,
                                          Sound::Riffle, Sound::Check, Sound::Ringout};

bool SoundSwitchedOff() {
    return qEnvironmentVariable("ZANDREL_NO_SOUND") == QLatin1String("1");
}

}  // namespace

// When sound is off, every slot stays null: HasCue and Loaded then give false and Settled gives
// true.
SoundBank::SoundBank(QString dir, bool enabled) : enabled_(enabled && !SoundSwitchedOff()) {
    if (!enabled_) return;
    const QDir folder(dir);
    for (Sound sound : kAllSounds) {
        const QFileInfo file(folder.filePath(QString::fromLatin1(SoundFileName(sound))));
        // A missing file leaves its slot null, so Play skips that cue.
        if (!file.isFile()) continue;
        auto effect = std::make_unique<QSoundEffect>();
        // Loading runs in the background; a cue asked for before it is ready starts once loaded.
        effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        effects_[static_cast<int>(sound)] = std::move(effect);
    }
}

SoundBank::~SoundBank() = default;

void SoundBank::Play(Sound sound) {
    if (!enabled_) return;
    QSoundEffect* effect = effects_[static_cast<int>(sound)].get();
    // Only an effect that failed to load is skipped; one still loading is handed to play.
    if (effect == nullptr || effect->status() == QSoundEffect::Error) return;
    // playing_ may be this same effect, so asking for a cue again stops it and starts it over.
    if (playing_ != nullptr) playing_->stop();
    effect->play();
    playing_ = effect;
}

bool SoundBank::HasCue(Sound sound) const {
    return effects_[static_cast<int>(sound)] != nullptr;
}

bool SoundBank::Loaded(Sound sound) const {
    const QSoundEffect* effect = effects_[static_cast<int>(sound)].get();
    return effect != nullptr && effect->status() == QSoundEffect::Ready;
}

bool SoundBank::Settled() const {
    for (const auto& effect : effects_) {
        if (effect != nullptr &&
            (effect->status() == QSoundEffect::Loading || effect->status() == QSoundEffect::Null)) {
            return false;
        }
    }
    return true;
}

}  // namespace zandrel
