// A transcript of a game as the player meets it: what the table shows, what is heard, every
// dialog and input box with its answer, the session file's reads and writes, and the player's own
// clicks, one event a line, in order. It is made only from the display model and the calls on the
// platform, so any code that drives the same display and platform must produce the same text.
//
// The window shows the display model whenever the game waits, asks or makes a sound, so at every
// platform call the transcript first writes each change of the model since the call before
// (indented), then the call itself. The first such block holds the whole table as first shown.
// Of a control it writes what the window draws: caption, visibility and colour of the labels,
// only the visibility of the buttons and the dealer marks; of the surface a clear and every new
// painting; the card in flight and the session menus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ScriptedPlatform.h"
#include "presenter/TableDisplay.h"

namespace zandrel::test {

// Quoted, with every byte outside printable ASCII escaped (\n, \r, \t, \" , \\ or \xHH), so a
// transcript is plain ASCII text whatever the captions or the file hold.
std::string Quoted(const std::string& text);

// What the window shows of the display model at one moment: the surface only by how many times
// it was cleared and how many paintings it holds, the paintings themselves are read from the
// model when they are new.
struct DisplayState {
    std::vector<Control> controls;  // PicDeal, FramInstr, ..., LblCash[0], ..., ShapeDlrs[3]
    MovablePicture dummy;
    SessionMenus menus;
    std::uint64_t clears = 0;
    std::size_t paintings = 0;

    static DisplayState Of(const TableDisplay& display);
};

class Transcript {
  public:
    // Follows this display model from now on; the next sync writes all of it.
    void Watch(const TableDisplay& display) {
        display_ = &display;
        shown_.reset();
    }
    // Writes a line for every change of the display since the last sync.
    void Sync();
    // Writes an event, after the changes of the display that came before it.
    void Note(const std::string& line);
    // The player's own move: "> Call", "> mouse 270,460"; one more '>' for each wait or dialog
    // that it interrupts (">> Exit" while a dialog is up).
    void Input(const std::string& what) { Note(std::string(waits_ + 1, '>') + " " + what); }
    // The game waits (a pause, a dialog, the input box) until the matching EndWait.
    void BeginWait() { ++waits_; }
    void EndWait() { --waits_; }
    // The program has ended: the window is gone, so the display is no longer written.
    void Close() { closed_ = true; }

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    const TableDisplay* display_ = nullptr;
    std::optional<DisplayState> shown_;
    std::vector<std::string> lines_;
    std::size_t waits_ = 0;
    bool closed_ = false;
};

// The scripted platform that writes a transcript of every call. A dialog's answer and the input
// box's answer are taken from the script when it appears, so the line that shows it carries the
// answer even when something else happens while it is up.
class TranscriptPlatform : public ScriptedPlatform {
  public:
    Transcript transcript;

    bool Pause(int ms, Resumption over) override;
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
    void Quit() override;

  protected:
    // Runs what the script does while the game waits here.
    void During(const Moment& moment) override;
};

}  // namespace zandrel::test
