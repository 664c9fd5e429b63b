/*
 * Keeps a text record of what the table window would show and of every platform call, for tests to
 * compare. DisplayState::Of takes a snapshot of the display and blanks the parts the window never
 * draws. Transcript::Sync compares that snapshot with the last one it kept and writes one line for
 * each control, the moving card, the menus and the surface where something changed.
 * TranscriptPlatform passes each platform call to the transcript through Note, which syncs first,
 * so display changes appear above the event that followed them. Pauses, messages and text
 * questions also open a Wait that stays pending until its moment is fired.
 */
#include "Transcript.h"

#include <array>
#include <cstdio>

namespace zandrel::test {

namespace {

// What the window draws of a control: the buttons, the frame of the betting buttons and the
// dealer shapes only show or hide, the player's name has a fixed colour, the rest show all three.
enum class Drawn { Visibility, CaptionAndVisibility, Everything };

// Points into the display it was built from, so a reference is only good while that display lives.
struct ControlRef {
    std::string name;  // as the window calls it
    const Control* control;
    Drawn drawn;
};

// The controls of the display in a fixed order.
std::vector<ControlRef> ControlsOf(const TableDisplay& d) {
    constexpr Drawn kShown = Drawn::Visibility;
    constexpr Drawn kAll = Drawn::Everything;
    // Sync pairs each control with its earlier state by its position in this list, so
    // DisplayState::Of and Sync must read the same order.
    std::vector<ControlRef> refs = {{"PicDeal", &d.newDealButton, kShown},
                                    {"FramInstr", &d.actionButtons, kShown},
                                    {"Picopen", &d.openButton, kShown},
                                    {"PicFold", &d.foldButton, kShown},
                                    {"PicCheck", &d.checkButton, kShown},
                                    {"PicCall", &d.callButton, kShown},
                                    {"PicRaise", &d.raiseButton, kShown},
                                    {"CmdReplace", &d.exchangeButton, kShown},
                                    {"FramePot", &d.pot, kAll},
                                    {"LblSession", &d.sessionNumber, kAll},
                                    {"LblHands", &d.handNumber, kAll},
                                    {"LblPHasWhat", &d.playerHandWords, kAll},
                                    {"LblPlayer", &d.playerName, Drawn::CaptionAndVisibility},
                                    {"LblTotP", &d.playerTotalsName, kAll},
                                    {"LblPbet", &d.playerStakeName, kAll}};
    // Adds one entry per seat, named with its index in brackets; for example, seat 2 of the cash
    // row is "LblCash[2]".
    auto row = [&refs](const char* name, const std::array<Control, kSeats>& controls, Drawn drawn) {
        for (int seat = 0; seat < kSeats; ++seat)
            refs.push_back(
                {std::string(name) + "[" + std::to_string(seat) + "]", &controls[seat], drawn});
    };
    row("LblCash", d.cash, kAll);
    row("LblAction", d.move, kAll);
    row("LblBet", d.stake, kAll);
    row("LblTotals", d.totals, kAll);
    row("ShapeDlrs", d.dealerMark, kShown);
    return refs;
}

// The three known colours get a name and any other prints as lowercase hex; r=255, g=128, b=0
// gives "#ff8000". The buffer holds '#', six digits and the terminator.
std::string ColourName(Rgb c) {
    if (c == kBlack) return "black";
    if (c == kRed) return "red";
    if (c == kBrightGreen) return "green";
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
    return hex;
}

// The special pictures are tested first. Ids 0..51 use suit*13+rank, as the fixture's Card does:
// 25 gives rank 25%13=12 'K' and suit 25/13=1 'C', so "KC". Any other id prints as "?".
std::string PictureName(int picture) {
    if (picture == kPictureBack) return "back";
    if (picture == kPictureEraser) return "eraser";
    if (picture < 0 || picture > 51) return "?";
    static constexpr char kRanks[] = "A23456789TJQK";
    static constexpr char kSuits[] = "DCSH";
    return {kRanks[picture % 13], kSuits[picture / 13]};
}

std::string Either(bool on, const char* yes, const char* no) {
    return on ? yes : no;
}

}  // namespace

// The cast to unsigned char lets bytes above 0x7e compare as large rather than negative; byte 0xe9
// comes out as \xe9. The buffer fits a backslash, 'x', two digits and the terminator.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte > 0x7e) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                    out += hex;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

// A control whose caption or colour the window ignores has it reset here, so a change there never
// yields a line. Paintings are only counted; Sync reads the list itself.
DisplayState DisplayState::Of(const TableDisplay& display) {
    DisplayState s;
    for (const ControlRef& ref : ControlsOf(display)) {
        Control c = *ref.control;
        // What the window does not draw is left out, so that it can never differ.
        if (ref.drawn == Drawn::Visibility) c.caption.clear();
        if (ref.drawn != Drawn::Everything) c.foreColor = kBlack;
        s.controls.push_back(c);
    }
    s.dummy = display.cardInFlight;
    s.menus = display.menus;
    s.clears = display.surface.Clears();
    s.paintings = display.surface.Paintings().size();
    return s;
}

// Without an earlier snapshot, each property is written out once. No display, or a closed
// transcript, writes nothing.
void Transcript::Sync() {
    if (display_ == nullptr || closed_) return;
    const DisplayState now = DisplayState::Of(*display_);
    const DisplayState* before = shown_ ? &*shown_ : nullptr;

    const std::vector<ControlRef> refs = ControlsOf(*display_);
    for (std::size_t i = 0; i < now.controls.size(); ++i) {
        const Control& c = now.controls[i];
        // Controls are matched with the earlier snapshot by index, which relies on the fixed order
        // of ControlsOf.
        const Control* was = before ? &before->controls[i] : nullptr;
        const Drawn drawn = refs[i].drawn;
        const std::string name = "  " + refs[i].name;
        // Captions are written only where the window draws them, and colours only for controls
        // drawn in full.
        if (drawn != Drawn::Visibility && (!was || was->caption != c.caption))
            lines_.push_back(name + " caption " + Quoted(c.caption));
        if (!was || was->visible != c.visible)
            lines_.push_back(name + Either(c.visible, " shown", " hidden"));
        if (drawn == Drawn::Everything && (!was || was->foreColor != c.foreColor))
            lines_.push_back(name + " color " + ColourName(c.foreColor));
    }

    const MovablePicture& d = now.dummy;
    if (!before || before->dummy.x != d.x || before->dummy.y != d.y)
        lines_.push_back("  PicDummy at " + std::to_string(d.x) + "," + std::to_string(d.y));
    if (!before || before->dummy.visible != d.visible)
        lines_.push_back(std::string("  PicDummy") + Either(d.visible, " shown", " hidden"));

    // Member pointers let one loop compare and name each menu flag.
    const std::pair<const char*, bool SessionMenus::*> menus[] = {
        {"MnuNew", &SessionMenus::newSession},
        {"MnuSaved", &SessionMenus::loadSession},
        {"MnuName", &SessionMenus::changeName},
        {"MnuStats", &SessionMenus::deleteStatistics}};
    for (const auto& [name, member] : menus) {
        if (!before || before->menus.*member != now.menus.*member)
            lines_.push_back(std::string("  ") + name +
                             Either(now.menus.*member, " enabled", " disabled"));
    }

    // A clear shows as one, however many came since the last sync: the window then repaints
    // what the surface holds.
    std::size_t from = before ? before->paintings : 0;
    // A new clear count, or fewer paintings than before, means the surface was wiped. One clear
    // line then stands for all of it, and every painting is listed again from the start.
    if (!before || before->clears != now.clears || now.paintings < from) {
        lines_.push_back("  surface clear");
        from = 0;
    }
    // Only paintings added since the last sync are written: 3 before and 5 now, with no clear,
    // writes paintings 3 and 4.
    const std::vector<Painting>& paintings = display_->surface.Paintings();
    for (std::size_t i = from; i < paintings.size(); ++i) {
        const Painting& p = paintings[i];
        lines_.push_back("  paint " + std::to_string(p.picture) + "=" + PictureName(p.picture) +
                         " at " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    // Kept as the baseline, so the next sync reports only what changed after this one.
    shown_ = now;
}

// Syncing first puts the display changes made before this event above its line.
void Transcript::Note(const std::string& line) {
    Sync();
    lines_.push_back(line);
}

// ---------------------------------------------------------------- TranscriptPlatform

void TranscriptPlatform::During(const Moment& moment) {
    // Fire runs inside the transcript's BeginWait and EndWait calls.
    transcript.BeginWait();
    Fire(moment);
    transcript.EndWait();
}

// The pause is listed in pauses and log even after quitting. Returning true leaves the wait open
// until its moment is fired, where false means it is over at once.
bool TranscriptPlatform::Pause(int ms, Resumption over) {
    pauses.push_back(ms);
    log.push_back("pause " + std::to_string(ms));
    // Once the program has ended a wait is over at once and nothing can be seen.
    if (quit) return false;
    transcript.Note("pause " + std::to_string(ms));
    // A negative pause adds nothing to the clock.
    clock += ms > 0 ? ms : 0;
    auto wait = std::make_unique<Wait>();
    wait->kind = Moment::Kind::Pause;
    // Indexes count from 1: the first pause gets 1.
    wait->index = static_cast<int>(pauses.size());
    wait->ms = ms;
    wait->over = over;
    Open(std::move(wait));
    return true;
}

void TranscriptPlatform::PlaySound(Sound sound) {
    log.push_back(std::string("sound ") + SoundFileName(sound));
    transcript.Note(std::string("sound ") + SoundFileName(sound));
}

std::optional<int> TranscriptPlatform::ShowMessage(const Message& message,
                                                   std::function<void(int)> answered) {
    messages.push_back(message);
    log.push_back("message " + message.title);
    // The scripted answer is taken now so the transcript line can show it. The caller receives it
    // later through the kept callback, which is why nullopt is returned.
    const int answer = TakeAnswer();
    transcript.Note(
        "message " + Quoted(message.title) + " | " + Quoted(message.text) + " | " +
        Quoted(message.button1) + "/" + Quoted(message.button2) + "/" + Quoted(message.button3) +
        " | icon " + std::to_string(static_cast<int>(message.icon)) +
        // The keyboard's focus, where it does not start on the leftmost button.
        (message.focusedButton != 0 ? " | focus " + std::to_string(message.focusedButton)
                                    : std::string()) +
        " -> answer " + std::to_string(answer));
    auto wait = std::make_unique<Wait>();
    wait->kind = Moment::Kind::Message;
    wait->index = static_cast<int>(messages.size());
    wait->message = message;
    wait->answer = answer;
    wait->answered = std::move(answered);
    Open(std::move(wait));
    return std::nullopt;
}

std::optional<TextAnswer> TranscriptPlatform::AskText(const std::string& prompt,
                                                      const std::string& title,
                                                      const std::string& defaultAnswer,
                                                      std::function<void(TextAnswer)> answered) {
    textTitles.push_back(title + " | " + prompt + " | " + defaultAnswer);
    log.push_back("text " + title);
    // An empty answer shows as "cancel" in the line below.
    TextAnswer answer = TakeTextAnswer(defaultAnswer);
    transcript.Note("text " + Quoted(title) + " | " + Quoted(prompt) + " | " +
                    Quoted(defaultAnswer) + " -> " + (answer ? Quoted(*answer) : "cancel"));
    auto wait = std::make_unique<Wait>();
    wait->kind = Moment::Kind::Text;
    wait->index = static_cast<int>(textTitles.size());
    wait->defaultAnswer = defaultAnswer;
    wait->textAnswer = std::move(answer);
    wait->textAnswered = std::move(answered);
    Open(std::move(wait));
    return std::nullopt;
}

void TranscriptPlatform::OpenLink(const std::string& url) {
    log.push_back("link " + url);
    transcript.Note("link " + Quoted(url));
}

std::optional<std::string> TranscriptPlatform::ReadSessionFile() {
    // The file is returned as it stands and is written "none" when there is none.
    transcript.Note("read -> " + (file ? Quoted(*file) : std::string("none")));
    return file;
}

std::string TranscriptPlatform::SetAsideSessionFile() {
    // The base platform does the work; its result only goes into the transcript.
    const std::string keptAs = ScriptedPlatform::SetAsideSessionFile();
    transcript.Note("set aside -> " + Quoted(keptAs));
    return keptAs;
}

SaveResult TranscriptPlatform::WriteSessionFile(const std::string& bytes) {
    const SaveResult result = ScriptedPlatform::WriteSessionFile(bytes);
    // Only a failed save adds " -> failed".
    transcript.Note("write " + Quoted(bytes) + (result.saved ? "" : " -> failed"));
    return result;
}

void TranscriptPlatform::Quit() {
    // The quit line is noted before Close, so it comes after the last display changes. After
    // Close, Sync writes no more display lines.
    ScriptedPlatform::Quit();
    transcript.Note("quit");
    transcript.Close();
}

}  // namespace zandrel::test
