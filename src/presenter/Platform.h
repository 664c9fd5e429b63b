// Everything that waits or leaves the process goes through this port: pauses, sounds, dialogs,
// the input box, links, the session file and quitting. The program implements it with Qt; the
// tests and tools with scripted or silent versions.
#pragma once

#include <cstdint>
#include <functional>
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

// The picture beside a message's text; the numbers are the pictures' own.
enum class MessageIcon {
    Question = 1,
    Information = 2,
    Warning = 3,
    Skull = 4,
    Logo = 5,
    Happy = 6,  // a smiling face: the player won
    Sad = 7,    // a frowning face: a computer seat won
};

// One message dialog: the text, the captions of buttons 1 to 3 (an empty caption hides button 2
// or 3), the icon, the title, and the button that has the keyboard's focus first (0..2: the
// leftmost as a rule, the one that keeps things where another would throw them away).
struct Message {
    std::string text;
    std::string button1;
    std::string button2;
    std::string button3;
    MessageIcon icon = MessageIcon::Logo;
    std::string title;
    int focusedButton = 0;
    bool operator==(const Message&) const = default;
};

// What the input box gives: the text, or nothing when the player cancels.
using TextAnswer = std::optional<std::string>;

// What goes on once a pause is over: one call of a plain function with its object and a
// number. Pauses come by the hundred in every hand, so it is cheap to make and to copy.
class Resumption {
  public:
    using Function = void (*)(void* target, std::uint64_t number);
    Resumption() = default;
    Resumption(Function function, void* target, std::uint64_t number)
        : function_(function), target_(target), number_(number) {}
    void operator()() const {
        if (function_) function_(target_, number_);
    }
    explicit operator bool() const { return function_ != nullptr; }

  private:
    Function function_ = nullptr;
    void* target_ = nullptr;
    std::uint64_t number_ = 0;
};

// A wait never blocks: it is started with the continuation that ends it, and the platform calls
// that continuation once, later, from its event loop (a timer running out, a button clicked),
// never from inside the call that started the wait. A wait whose outcome is known at once (a
// pause of no length, a platform that does not wait, a program that is quitting) is over
// without any call: the start says so by its result.
class Platform {
  public:
    virtual ~Platform() = default;

    // Starts a pause of `ms` milliseconds while the window stays live (clicks and menu commands
    // arrive meanwhile), at whose end `over` is called. False when the pause is over at once
    // (0 or less, or the program is quitting); `over` is then never called. One pause at a time.
    virtual bool Pause(int ms, Resumption over) = 0;
    // Ends the pause under way now, without calling its continuation (the game goes on, or
    // abandons the chain that waited, itself).
    virtual void InterruptWait() = 0;

    // Starts a cue without waiting; a new cue cuts off the one playing. A cue that cannot be
    // played is skipped.
    virtual void PlaySound(Sound sound) = 0;

    // Shows the message dialog over the table, which takes no input while it is up, and calls
    // `answered` with the index 0..2 of the button clicked. The answer itself when it is known
    // at once (quitting); `answered` is then never called. The game starts the ring cue itself
    // just before.
    virtual std::optional<int> ShowMessage(const Message& message,
                                           std::function<void(int)> answered) = 0;

    // The text input box over the table: `answered` receives the text, or nothing when the
    // player cancels. The answer itself when it is known at once, as for a message.
    virtual std::optional<TextAnswer> AskText(const std::string& prompt, const std::string& title,
                                              const std::string& defaultAnswer,
                                              std::function<void(TextAnswer)> answered) = 0;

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

    // Runs `work` on a thread of its own, away from the window's, and calls `over` from the event
    // loop once it is done, as a pause's end is called. `work` shares nothing with the window's
    // thread but what it was given. False when the work was done at once, on the calling thread
    // (a platform without threads of its own, as the tests' scripted one): `over` is then never
    // called. When the program is quitting, `over` may never come.
    virtual bool RunBeside(std::function<void()> work, Resumption over) {
        (void)over;
        work();
        return false;
    }

    // Closes every window and ends the program; afterwards every wait is over at once.
    virtual void Quit() = 0;

    // The game has handed control back after a command: a platform that has no event loop of
    // its own (the scripted clock of the tests) plays here what has come due. The desktop's
    // event loop does that by itself.
    virtual void RunDue() {}
};

}  // namespace zandrel
