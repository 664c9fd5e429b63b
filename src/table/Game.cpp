// The machinery of the table: commands and chains of moves, waits, money displays, sounds,
// messages and the session file.
#include "table/Game.h"

#include <cstdio>
#include <string>

#include "evaluation/Evaluation.h"

namespace zandrel {

namespace {
std::string Str(long value) {
    return std::to_string(value);
}
}  // namespace

Game::Game(Platform& platform, std::uint64_t seed) : platform_(platform), seeds_(seed) {}

// ---------------------------------------------------------------- commands and chains

// Commands that replace the hand never run inside a chain under way: they mark it abandoned and
// run once it has unwound. The rest run at once, nested where they arrive.
void Game::Do(Command command) {
    if (quitting_) return;
    if (depth_ == 0) {
        Run(command);
        return;
    }
    switch (command) {
        case Command::Deal:
        case Command::OpenBet:
        case Command::Check:
        case Command::Call:
        case Command::Raise:
        case Command::Fold:
        case Command::Replace:
            return;  // the table's buttons never act in the middle of a move
        case Command::NewSession:
            if (state_.sessionStartedThisRun && state_.sessionActive) {
                try {
                    AskToStartNewSession();
                } catch (const ChainAbandoned&) {
                    return;
                }
                if (state_.dialogChoice == 2) return;
            }
            newSessionConfirmed_ = true;
            RequestReplacingCommand(command);
            return;
        case Command::LoadSession:
            // With nothing to load the hand under way goes on; the player is told why at once.
            if (state_.sessionActive) {
                try {
                    pendingLoad_ = SavedSessionToLoad();
                } catch (const ChainAbandoned&) {
                    return;
                }
                if (!pendingLoad_) return;
            }
            RequestReplacingCommand(command);
            return;
        case Command::Exit:
        case Command::Terminate:
            // Leaving is prompt: the chain under way never moves again.
            try {
                MnuExit(command == Command::Exit);
            } catch (const ChainAbandoned&) {
            }
            platform_.InterruptWait();
            return;
        default:
            try {
                RunNow(command);
            } catch (const ChainAbandoned&) {
            }
            return;
    }
}

void Game::RequestReplacingCommand(Command command) {
    pending_ = command;
    abandoning_ = true;
    platform_.InterruptWait();
}

// Runs a chain of moves that starts here. Where it is the outermost chain, a command that
// replaced the hand meanwhile runs next, from the top, and so on.
template <typename Moves>
void Game::RunChain(Moves&& moves) {
    const bool outermost = depth_ == 0;
    ++depth_;
    try {
        moves();
    } catch (const ChainAbandoned&) {
    }
    while (outermost && pending_ && !quitting_) {
        abandoning_ = false;
        const Command next = *pending_;
        pending_.reset();
        try {
            RunNow(next);
        } catch (const ChainAbandoned&) {
        }
    }
    if (outermost) {
        abandoning_ = false;
        newSessionConfirmed_ = false;
        pendingLoad_.reset();
        hurrying_ = false;  // the player decides next
    }
    --depth_;
}

void Game::Run(Command command) {
    RunChain([&] { RunNow(command); });
}

void Game::RunNow(Command command) {
    const TableDisplay& d = display_;
    const bool buttonsUp = d.FramInstr.visible;
    switch (command) {
        case Command::Deal:
            if (!d.PicDeal.visible) return;
            display_.PicDeal.visible = false;
            NewDeal();
            return;
        case Command::OpenBet:
            if (!buttonsUp || !d.Picopen.visible) return;
            display_.FramInstr.visible = false;
            OpenBet(kPlayer);
            return;
        case Command::Check:
            if (!buttonsUp || !d.PicCheck.visible) return;
            Check();
            return;
        case Command::Call:
            if (!buttonsUp || !d.PicCall.visible) return;
            display_.FramInstr.visible = false;
            CallBet(kPlayer);
            return;
        case Command::Raise:
            if (!buttonsUp || !d.PicRaise.visible) return;
            display_.FramInstr.visible = false;
            RaiseBet(state_.firstRound ? 2 : 4, kPlayer);
            return;
        case Command::Fold:
            if (!buttonsUp || !d.PicFold.visible) return;
            display_.FramInstr.visible = false;
            display_.LblPHasWhat.caption.clear();
            FoldHand(kPlayer);
            return;
        case Command::Replace:
            if (!d.CmdReplace.visible || !state_.exchanging) return;
            ConfirmExchange();
            return;
        case Command::NewSession:
            MnuNew();
            return;
        case Command::LoadSession:
            MnuSaved();
            return;
        case Command::SpeedVeryFast:
        case Command::SpeedFast:
        case Command::SpeedNormal:
        case Command::SpeedMedium:
        case Command::SpeedSlow:
            state_.gameSpeed = static_cast<Integer>(SpeedPause(command));
            return;
        case Command::ChangeName:
            MnuName();
            return;
        case Command::DeleteStatistics:
            MnuStats();
            return;
        case Command::Exit:
            MnuExit(true);
            return;
        case Command::Terminate:
            MnuExit(false);
            return;
    }
}

void Game::MouseDown(int x, int y) {
    if (quitting_) return;
    if (!state_.exchanging) {
        Hurry();
        return;
    }
    RunChain([&] { MarkCard(x, y); });
}

void Game::MarkCardAt(int position) {
    if (quitting_ || !state_.exchanging || position < 0 || position > 4) return;
    RunChain([&] { MarkPosition(position); });
}

void Game::Hurry() {
    if (depth_ > 0 && !quitting_) hurrying_ = true;
}

void Game::SetStartingSpeed(int ms) {
    for (const Command speed : {Command::SpeedVeryFast, Command::SpeedFast, Command::SpeedNormal,
                                Command::SpeedMedium, Command::SpeedSlow})
        if (ms == SpeedPause(speed)) startingSpeed_ = ms;
}

// While hurrying, the pauses of the game's pace take the Very Fast pace's length; the fixed ones
// (the shuffle, the deal's and the flight's steps) are the same at every pace anyway.
void Game::Wait(int ms) {
    constexpr int kVeryFast = SpeedPause(Command::SpeedVeryFast);
    if (hurrying_ && ms == state_.gameSpeed && ms > kVeryFast) ms = kVeryFast;
    platform_.Pause(ms);
    CheckAbandoned();
}

void Game::CheckAbandoned() {
    if (abandoning_ || quitting_) throw ChainAbandoned{};
}

// ---------------------------------------------------------------- start-up

void Game::Start() {
    if (quitting_) return;
    RunChain([&] {
        display_.LblSession.caption =
            " You are playing a Session which ends when any player runs out of money.";
        state_.rankName = StandardRankNames();
        LoadSession();
        if (const std::string notice = platform_.SessionFileNotice(); !notice.empty())
            ShowMessage(notice, "O.K", "", "", 2, " About your Scores");
        TellHistoryNotice();
        state_.gameSpeed = static_cast<Integer>(startingSpeed_);
        state_.pauseMs = static_cast<Integer>(startingSpeed_);
        Welcome();
    });
}

// ---------------------------------------------------------------- money displays, pauses, sounds

void Game::ShowMoney() {
    for (int seat = 0; seat < kSeats; ++seat) {
        Control& total = display_.LblTotals[seat];
        total.foreColor = state_.totals[seat] < 0 ? kRed : kBlack;
        total.caption = "$ " + Str(state_.totals[seat]);
        display_.LblCash[seat].caption = "Cash $ " + Str(state_.cash[seat]);
    }
    display_.LblPlayer.caption = state_.playerName;
    display_.LblTotP.caption = state_.playerName;
    display_.LblPbet.caption = "Total Bet " + state_.playerName;
}

void Game::ShowCash() {
    for (int seat = 0; seat < kSeats; ++seat)
        display_.LblCash[seat].caption = "Cash $ " + Str(state_.cash[seat]);
}

void Game::Pause() {
    Wait(state_.pauseMs);
}

void Game::PlaySound(Sound sound) {
    if (!quitting_) platform_.PlaySound(sound);
}

void Game::PlayCardSound() {
    PlaySound(Sound::Card);
    Pause();
}

void Game::PlayDropSound() {
    PlaySound(Sound::Down);
    Pause();
}

void Game::PlayCoinSound() {
    PlaySound(Sound::Coin);
    Pause();
}

void Game::ShowMessage(const std::string& text, const std::string& button1,
                       const std::string& button2, const std::string& button3, int icon,
                       const std::string& title, int focusedButton) {
    CheckAbandoned();
    hurrying_ = false;  // a message is the player's to answer
    PlaySound(Sound::Ringout);
    const int choice =
        platform_.ShowMessage({text, button1, button2, button3, icon, title, focusedButton});
    state_.dialogChoice = static_cast<Integer>(choice < 0 || choice > 2 ? 0 : choice);
    CheckAbandoned();
}

// ---------------------------------------------------------------- money of a hand

// A hand that will not be played out (a new or loaded session, or leaving in the middle of it)
// gives every seat back what it put in, so no money vanishes from the statistics.
void Game::ReturnStakes() {
    if (state_.stakesInPlay) {
        for (int seat = 0; seat < kSeats; ++seat) {
            AddMoney(state_.cash[seat], state_.stake[seat]);
            AddMoney(state_.totals[seat], state_.totalsStake[seat]);
            state_.stake[seat] = 0;
            state_.totalsStake[seat] = 0;
            display_.LblBet[seat].caption.clear();
        }
        state_.pot = 0;
        state_.stakesInPlay = False;
    }
    RecordHandEnd(HandOutcome::Abandoned);
    state_.handInProgress = False;
    state_.exchanging = False;
    display_.FramInstr.visible = false;
    display_.CmdReplace.visible = false;
    display_.PicDummy.visible = false;
}

// ---------------------------------------------------------------- the session file

SessionRecord Game::Record() const {
    SessionRecord record;
    record.totals = state_.totals;
    record.cash = state_.cash;
    // Money staked in a hand still in play is saved as the seat's own: the hand is not saved,
    // so a session resumed from the file starts with what each seat had before it.
    for (int seat = 0; seat < kSeats; ++seat) {
        AddMoney(record.totals[seat], state_.TotalsStakeInPlay(seat));
        AddMoney(record.cash[seat], state_.StakeInPlay(seat));
    }
    record.playerName = state_.playerName;
    record.dealer = state_.dealer;
    record.sessionActive = state_.sessionActive;
    record.handNumber = state_.handNumber;
    return record;
}

void Game::Apply(const SessionRecord& record) {
    state_.totals = record.totals;
    state_.playerName = record.playerName;
    state_.cash = record.cash;
    state_.dealer = record.dealer;
    state_.sessionActive = record.sessionActive;
    state_.handNumber = record.handNumber;
}

void Game::LoadSession() {
    const std::optional<std::string> bytes = platform_.ReadSessionFile();
    if (!bytes) {
        Apply(FreshStartRecord());
        return;
    }
    if (std::optional<SessionRecord> record = DecodeSession(*bytes)) {
        Apply(*record);
        return;
    }
    Apply(FreshStartRecord());
    ReportUnreadableFile("so the game starts afresh.");
}

// The session that Load Last Session would apply. With none (no file, or one that cannot be
// read) the player is told and nothing changes; an unreadable file is kept aside all the same.
std::optional<SessionRecord> Game::SavedSessionToLoad() {
    const std::optional<std::string> bytes = platform_.ReadSessionFile();
    if (!bytes) {
        ShowMessage("There is no saved Session to load yet, so the game goes on as it is.",
                    "Understood", "", "", 2, " Come Back");
        return std::nullopt;
    }
    if (std::optional<SessionRecord> record = DecodeSession(*bytes)) return record;
    ReportUnreadableFile("so there is nothing to load and the game goes on as it is.");
    return std::nullopt;
}

void Game::ReportUnreadableFile(const std::string& consequence) {
    const std::string keptAs = platform_.SetAsideSessionFile();
    std::string text = "The saved statistics and session could not be read, " + consequence;
    std::fprintf(stderr, "zandrel: %s The old file was kept as %s\n", text.c_str(),
                 keptAs.empty() ? "(it could not be renamed)" : keptAs.c_str());
    // The message names the file only: it lies beside the new one.
    if (!keptAs.empty())
        text += " The old file was kept as " + keptAs.substr(keptAs.rfind('/') + 1) + ".";
    ShowMessage(text, "O.K", "", "", 2, " Scores not read");
}

bool Game::SaveSession(IfSaveFails ifFails) {
    for (;;) {
        const SaveResult result = platform_.WriteSessionFile(EncodeSession(Record()));
        if (result.saved) return true;
        const std::string text = result.where.empty()
                                     ? result.why
                                     : "The statistics and session could not be saved in " +
                                           result.where + " (" + result.why + ").";
        std::fprintf(stderr, "zandrel: %s\n", text.c_str());
        if (quitting_ || ifFails == IfSaveFails::OnlyLog) return false;
        // Leaving asks without the chain's checks: the chain under way is over either way.
        int choice = 0;
        if (ifFails == IfSaveFails::AskThenLeave) {
            PlaySound(Sound::Ringout);
            choice = platform_.ShowMessage(
                {text, "Try Again", "Leave Unsaved", "", 2, " Scores not saved"});
        } else {
            ShowMessage(text, "Try Again", "Go On", "", 2, " Scores not saved");
            choice = state_.dialogChoice;
        }
        if (choice != 0 || quitting_) return false;
    }
}

}  // namespace zandrel
