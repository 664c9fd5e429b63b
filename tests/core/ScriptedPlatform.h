// A platform for tests: a virtual clock that only adds up the pauses, an event log, scripted
// answers to dialogs and the input box, an in-memory session file, and triggers that run a game
// command in the middle of a pause or a dialog, as the window delivers a click or a menu command
// while the game waits.
//
// The waits under way stand in a stack, the latest on top, as the window stacks its dialogs over
// a pause. When the game hands control back (RunDue) the top wait runs: first the triggers of
// its moment, then its end (the pause runs out, the dialog or input box is answered from the
// script), which the game learns through the wait's continuation, from outside its own calls.
// A command given by a trigger plays its own waits before the wait it arrived in ends.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "presenter/Platform.h"

namespace zandrel::test {

// A point at which the game waits: a pause or an open dialog.
struct Moment {
    enum class Kind { Pause, Message, Text };
    Kind kind = Kind::Pause;
    int index = 0;                     // counts pauses (or dialogs) from 1, nested ones included
    int ms = 0;                        // the length of a pause
    const Message* message = nullptr;  // the dialog on screen
};

class ScriptedPlatform : public Platform {
  public:
    // ---- what the game did
    long clock = 0;                       // milliseconds: the sum of the pauses
    std::vector<int> pauses;              // every pause asked for, in order
    std::vector<std::string> log;         // "pause 250", "sound card.wav", "message <title>",
                                          // "text <title>", "write", "quit"
    std::vector<Message> messages;        // every dialog shown
    std::vector<std::string> textTitles;  // every input box shown, by title and prompt
    int interrupts = 0;
    int writes = 0;
    int setAsides = 0;
    bool quit = false;

    // ---- what the game will be told
    std::deque<int> answers;                             // dialog buttons; 0 when empty
    std::deque<std::optional<std::string>> textAnswers;  // input box; the default when empty
    std::optional<std::string> file;                     // the session file's bytes
    int failingWrites = 0;      // this many saves fail (a full disk) before they work again
    std::string notice;         // what the storage has to say about where the file is kept
    std::string historyNotice;  // what the hand history has to say, once
    static constexpr const char* kSavePath = "/home/ann/zandrel/Scores.dat";
    // Work beside the game is done at once, as a platform without threads does it; with
    // `workLater` its end is told later, as a wait of its own ("work" in the log), so that the
    // game meets it unfinished.
    bool workLater = false;

    // Runs `action` at the first moment that `when` accepts (or at every one, with `repeat`).
    void When(std::function<bool(const Moment&)> when, std::function<void()> action,
              bool repeat = false) {
        triggers_.push_back({std::move(when), std::move(action), repeat, false});
    }
    // Runs `action` during the n-th pause from now, counting from 1.
    void AtPause(int n, std::function<void()> action) {
        const int target = static_cast<int>(pauses.size()) + n;
        When([target](
                 const Moment& m) { return m.kind == Moment::Kind::Pause && m.index == target; },
             std::move(action));
    }
    // Runs `action` while the first dialog with this title is on screen.
    void AtMessage(std::string title, std::function<void()> action) {
        When(
            [title = std::move(title)](const Moment& m) {
                return m.kind == Moment::Kind::Message && m.message->title == title;
            },
            std::move(action));
    }
    void ClearTriggers() { triggers_.clear(); }

    // Forgets what was recorded so far (the clock included), keeping the script.
    void ClearLog() {
        clock = 0;
        pauses.clear();
        log.clear();
        messages.clear();
        textTitles.clear();
    }

    // The entries of the log that begin with `prefix`, with the prefix removed.
    std::vector<std::string> Events(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& entry : log) {
            if (entry.rfind(prefix, 0) == 0) out.push_back(entry.substr(prefix.size()));
        }
        return out;
    }
    std::vector<std::string> Sounds() const { return Events("sound "); }

    // ---- Platform
    bool Pause(int ms, Resumption over) override {
        pauses.push_back(ms);
        log.push_back("pause " + std::to_string(ms));
        if (quit) return false;
        clock += ms > 0 ? ms : 0;
        auto wait = std::make_unique<Wait>();
        wait->kind = Moment::Kind::Pause;
        wait->index = static_cast<int>(pauses.size());
        wait->ms = ms;
        wait->over = over;
        Open(std::move(wait));
        return true;
    }
    // Ends the pause under way: it runs no more triggers and its continuation is never called.
    void InterruptWait() override {
        ++interrupts;
        for (auto it = waits_.rbegin(); it != waits_.rend(); ++it) {
            if ((*it)->kind != Moment::Kind::Pause) continue;
            waits_.erase(std::next(it).base());
            return;
        }
    }
    void PlaySound(Sound sound) override {
        log.push_back(std::string("sound ") + SoundFileName(sound));
    }
    std::optional<int> ShowMessage(const Message& message,
                                   std::function<void(int)> answered) override {
        messages.push_back(message);
        log.push_back("message " + message.title);
        auto wait = std::make_unique<Wait>();
        wait->kind = Moment::Kind::Message;
        wait->index = static_cast<int>(messages.size());
        wait->message = message;
        wait->answered = std::move(answered);
        Open(std::move(wait));
        return std::nullopt;
    }
    std::optional<TextAnswer> AskText(const std::string& prompt, const std::string& title,
                                      const std::string& defaultAnswer,
                                      std::function<void(TextAnswer)> answered) override {
        textTitles.push_back(title + " | " + prompt + " | " + defaultAnswer);
        log.push_back("text " + title);
        auto wait = std::make_unique<Wait>();
        wait->kind = Moment::Kind::Text;
        wait->index = static_cast<int>(textTitles.size());
        wait->defaultAnswer = defaultAnswer;
        wait->textAnswered = std::move(answered);
        Open(std::move(wait));
        return std::nullopt;
    }
    bool RunBeside(std::function<void()> work, Resumption over) override {
        work();
        if (!workLater || quit) return false;
        log.push_back("work");
        auto wait = std::make_unique<Wait>();
        wait->over = over;
        Open(std::move(wait));
        return true;
    }
    void OpenLink(const std::string& url) override { log.push_back("link " + url); }
    std::optional<std::string> ReadSessionFile() override { return file; }
    std::string SetAsideSessionFile() override {
        ++setAsides;
        file.reset();
        return "/home/ann/.local/share/zandrel/Scores.dat.damaged-20261213-010000";
    }
    SaveResult WriteSessionFile(const std::string& bytes) override {
        ++writes;
        if (failingWrites > 0) {
            --failingWrites;
            log.push_back("write failed");
            return {false, kSavePath, "No space left on device"};
        }
        log.push_back("write");
        file = bytes;
        return {true, kSavePath, ""};
    }
    std::string SessionFileNotice() override { return notice; }
    std::string HistoryNotice() override { return std::exchange(historyNotice, {}); }
    void Quit() override {
        quit = true;
        log.push_back("quit");
    }
    // Plays the waits that stand above the one whose triggers run now (all of them, outside a
    // trigger), each to its end.
    void RunDue() override {
        const std::size_t floor = floor_;
        while (waits_.size() > floor) {
            Wait& top = *waits_.back();
            if (!top.fired) {
                top.fired = true;
                const Message shown = top.message;
                const Moment moment{top.kind, top.index, top.ms,
                                    top.kind == Moment::Kind::Message ? &shown : nullptr};
                const std::size_t outer = floor_;
                floor_ = waits_.size();
                During(moment);
                floor_ = outer;
                continue;  // the triggers may have ended it, or left new waits above it
            }
            std::unique_ptr<Wait> done = std::move(waits_.back());
            waits_.pop_back();
            End(*done);
        }
    }
    // True while a wait has not ended.
    bool Waiting() const { return !waits_.empty(); }

  protected:
    struct Trigger {
        std::function<bool(const Moment&)> when;
        std::function<void()> action;
        bool repeat;
        bool done;
    };
    struct Wait {
        Moment::Kind kind = Moment::Kind::Pause;
        int index = 0;
        int ms = 0;
        Message message;
        std::string defaultAnswer;
        Resumption over;
        std::function<void(int)> answered;
        std::function<void(TextAnswer)> textAnswered;
        std::optional<int> answer;             // taken from the script when shown, or at the end
        std::optional<TextAnswer> textAnswer;  // likewise
        bool fired = false;
    };

    void Open(std::unique_ptr<Wait> wait) { waits_.push_back(std::move(wait)); }
    // What happens while the game waits at this moment: the triggers.
    virtual void During(const Moment& moment) { Fire(moment); }

    int TakeAnswer() {
        if (answers.empty()) return 0;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    TextAnswer TakeTextAnswer(const std::string& defaultAnswer) {
        if (textAnswers.empty()) return defaultAnswer;
        TextAnswer answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }

    void End(Wait& wait) {
        switch (wait.kind) {
            case Moment::Kind::Pause:
                wait.over();
                return;
            case Moment::Kind::Message:
                wait.answered(wait.answer ? *wait.answer : TakeAnswer());
                return;
            case Moment::Kind::Text:
                wait.textAnswered(wait.textAnswer ? std::move(*wait.textAnswer)
                                                  : TakeTextAnswer(wait.defaultAnswer));
                return;
        }
    }

    void Fire(const Moment& moment) {
        // A trigger's action may wait again and may add triggers, so the list is walked by index
        // and each action is copied before it runs.
        for (std::size_t i = 0; i < triggers_.size(); ++i) {
            if (triggers_[i].done || !triggers_[i].when(moment)) continue;
            if (!triggers_[i].repeat) triggers_[i].done = true;
            const std::function<void()> action = triggers_[i].action;
            action();
        }
    }

    std::vector<std::unique_ptr<Wait>> waits_;
    std::size_t floor_ = 0;  // the waits below this one belong to triggers under way
    std::vector<Trigger> triggers_;
};

}  // namespace zandrel::test
