// The game's port to the desktop: pauses that keep the window live, the sound cues, the message
// dialog, the input box, links, the session file and quitting.
#pragma once

#include <QPointer>
#include <QTimer>

#include <functional>

#include "dialogs/DialogPlacement.h"
#include "presenter/Platform.h"

namespace zandrel {

class TableWindow;
class HistoryStore;
class MessageDialog;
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
    void SetWindow(TableWindow* window) { window_ = window; }

    bool Pause(int ms, Resumption over) override;
    void InterruptWait() override;
    bool RunBeside(std::function<void()> work, Resumption over) override;
    void PlaySound(Sound sound) override;
    std::optional<int> ShowMessage(const Message& message,
                                   std::function<void(int)> answered) override;
    std::optional<TextAnswer> AskText(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer,
                                      std::function<void(TextAnswer)> answered) override;
    void OpenLink(const std::string& url) override;
    std::optional<std::string> ReadSessionFile() override;
    std::string SetAsideSessionFile() override;
    SaveResult WriteSessionFile(const std::string& bytes) override;
    std::string SessionFileNotice() override;
    std::string HistoryNotice() override;
    void Quit() override;

    bool Quitting() const { return quitting_; }
    // True while a pause runs.
    bool Pausing() const { return pauseTimer_.isActive(); }
    // The message dialog, made on first use.
    MessageDialog& Dialog();

  private:
    void SyncWindow();
    // Where the window puts the dialogs over its table; no place without a window.
    DialogPlacement Placement() const;

    SoundPlayer* sounds_;
    SessionStorage* storage_;
    HistoryStore* history_ = nullptr;
    TableWindow* window_ = nullptr;
    QPointer<MessageDialog> dialog_;  // owned by the window when there is one
    QTimer pauseTimer_;               // the pause under way, single-shot and precise
    Resumption pauseOver_;            // and what it goes on with
    std::function<void(int)> messageAnswered_;
    bool quitting_ = false;
    bool soundOn_ = true;
    bool linkFailureLogged_ = false;
};

}  // namespace zandrel
