// Everything that waits or leaves the process goes through this port: pauses, sounds, dialogs,
// the input box, links, the session file and quitting. The program implements it with Qt; the
// tests and tools with scripted or silent versions.
#pragma once

#include <optional>
#include <string>

namespace zandrel {

enum class Sound { Card, Down, Coin, Riffle, Check, Ringout };

// The file name of a cue, as it lies beside the program.
constexpr const char* SoundFileName(Sound sound) {
    switch (sound) {
        case Sound::Card:
            return "card.wav";
        case Sound::Down:
            return "down.wav";
        case Sound::Coin:
            return "coin2.wav";
        case Sound::Riffle:
            return "RIFFLE.wav";
        case Sound::Check:
            return "CHECK1.wav";
        case Sound::Ringout:
            return "ringout.wav";
    }
    return "";
}

// What became of a save of the session file: where it was to go and, when it failed, why, in
// words the player can read.
struct SaveResult {
    bool saved = false;
    std::string where;  // the file's path; empty when there is no folder to save in
    std::string why;
};

// One message dialog: the text, the captions of buttons 1 to 3 (an empty caption hides button 2
// or 3), the icon number 1..7, the title, and the button that has the keyboard's focus first
// (0..2: the leftmost as a rule, the one that keeps things where another would throw them away).
struct Message {
    std::string text;
    std::string button1;
    std::string button2;
    std::string button3;
    int icon = 5;
    std::string title;
    int focusedButton = 0;
    bool operator==(const Message&) const = default;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Waits `ms` milliseconds while the window stays live (queued clicks and menu commands run
    // meanwhile). Returns at once for 0 or less, once InterruptWait has been called during the
    // wait, and whenever the program is quitting.
    virtual void Pause(int ms) = 0;
    // Ends the wait under way early (a command is about to replace the hand).
    virtual void InterruptWait() = 0;

    // Starts a cue without waiting; a new cue cuts off the one playing. A cue that cannot be
    // played is skipped.
    virtual void PlaySound(Sound sound) = 0;

    // Shows the modal message dialog and returns the index 0..2 of the button clicked. The game
    // starts the ring cue itself just before.
    virtual int ShowMessage(const Message& message) = 0;

    // The text input box: the answer, or nothing when the player cancels.
    virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                               const std::string& defaultAnswer) = 0;

    // Opens a web address or a mailto link with the user's programs.
    virtual void OpenLink(const std::string& url) = 0;

    // The session file's bytes, or nothing when there is none.
    virtual std::optional<std::string> ReadSessionFile() = 0;
    // Keeps a file that could not be read aside (renamed, never deleted) and gives the name it
    // was kept under (empty when it could not be renamed).
    virtual std::string SetAsideSessionFile() = 0;
    // Replaces the session file with these bytes, atomically. A save that fails leaves the old
    // file as it was.
    virtual SaveResult WriteSessionFile(const std::string& bytes) = 0;
    // What the player should be told once, at start, about where the statistics are kept (read
    // from one folder and saved to another, or not saved at all); empty as a rule.
    virtual std::string SessionFileNotice() = 0;
    // What the player should be told once about the hand history (it cannot be kept, or was
    // set aside); empty as a rule, and empty again once it has been given. Asked at start and
    // after every hand.
    virtual std::string HistoryNotice() { return {}; }

    // Closes every window and ends the program; afterwards waits return at once.
    virtual void Quit() = 0;
};

}  // namespace zandrel
