// The game's port to the desktop: pauses that keep the window live, the sound cues, the message
// dialog, the input box, links, the session file and quitting.
#pragma once

#include <QPointer>

#include <vector>

#include "table/Platform.h"

class QEventLoop;

namespace zandrel {

class FrmTable;
class HistoryStore;
class MFormDeluxe;
class SessionStorage;
class SoundPlayer;

class QtPlatform : public Platform {
  public:
    // Either service may be null: no sounds, or no session file (nothing read, nothing kept).
    QtPlatform(SoundPlayer* sounds, SessionStorage* storage);
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // The sound cues, when they are loaded after the window has been shown.
    void SetSounds(SoundPlayer* sounds) { sounds_ = sounds; }
    // The player's Sound switch: off, no cue plays.
    void SetSoundOn(bool on) { soundOn_ = on; }

    // The hand history, once it has been opened (none: nothing to tell about it).
    void SetHistory(HistoryStore* history) { history_ = history; }

    // The table window, brought up to date before every wait and closed when quitting.
    void SetWindow(FrmTable* window) { window_ = window; }

    void Pause(int ms) override;
    void InterruptWait() override;
    void PlaySound(Sound sound) override;
    int ShowMessage(const Message& message) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultAnswer) override;
    void OpenLink(const std::string& url) override;
    std::optional<std::string> ReadSessionFile() override;
    std::string SetAsideSessionFile() override;
    SaveResult WriteSessionFile(const std::string& bytes) override;
    std::string SessionFileNotice() override;
    std::string HistoryNotice() override;
    void Quit() override;

    bool Quitting() const { return quitting_; }
    // The number of pauses waiting, innermost last.
    int PauseDepth() const { return static_cast<int>(pauses_.size()); }
    // The message dialog, made on first use.
    MFormDeluxe& Dialog();

  private:
    void SyncWindow();

    SoundPlayer* sounds_;
    SessionStorage* storage_;
    HistoryStore* history_ = nullptr;
    FrmTable* window_ = nullptr;
    QPointer<MFormDeluxe> dialog_;  // owned by the window when there is one
    std::vector<QEventLoop*> pauses_;
    bool quitting_ = false;
    bool soundOn_ = true;
    bool linkFailureLogged_ = false;
};

}  // namespace zandrel
