// The table's rules: the deal, the session commands, the betting, the draw and the showdown,
// driving the display model and the platform port. The routines are defined in the folder of
// their subject (table/, betting/, draw/, showdown/).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/Deck.h"
#include "cards/Random.h"
#include "history/HandRecord.h"
#include "table/GameState.h"
#include "table/Platform.h"
#include "table/SessionFile.h"
#include "table/TableDisplay.h"

namespace zandrel {

// What the player can do: the buttons on the table and the menu commands that touch the game.
enum class Command {
    Deal,  // the New Deal button
    OpenBet,
    Check,
    Call,
    Raise,
    Fold,
    Replace,  // the exchange button
    NewSession,
    LoadSession,
    SpeedVeryFast,
    SpeedFast,
    SpeedMedium,
    SpeedSlow,
    SpeedNormal,  // the pace a first game starts at
    ChangeName,
    DeleteStatistics,
    Exit,
    Terminate,  // the system asks the program to end: save as Exit does, without the dialog
};

// The pause of each speed command's pace, in milliseconds; 0 for any other command.
constexpr int SpeedPause(Command command) {
    switch (command) {
        case Command::SpeedVeryFast:
            return 250;
        case Command::SpeedFast:
            return 400;
        case Command::SpeedNormal:
            return 600;
        case Command::SpeedMedium:
            return 750;
        case Command::SpeedSlow:
            return 1000;
        default:
            return 0;
    }
}

// Thrown at a wait when the chain of moves under way has been abandoned by a command that
// replaces the hand, or because the program is quitting. Caught where the chain began.
struct ChainAbandoned {};

inline constexpr int kMaxBetsPerRound = 4;  // one bet and three raises

class Game {
  public:
    // The seed feeds one generator that seeds every deck of the run.
    Game(Platform& platform, std::uint64_t seed);

    // Start-up after the window is shown: captions, rank words, the session file, the speed and
    // the welcome dialog.
    void Start();

    // A click or a menu command. Safe to call at any time, also from inside a wait of a chain
    // under way: commands that replace the hand abandon that chain and run once it has unwound;
    // the others run at once. Buttons that are not showing do nothing.
    void Do(Command command);

    // A mouse button pressed on the table surface, in its pixels: marks a card during the
    // exchange; while the game plays on its own it hurries.
    void MouseDown(int x, int y);
    // Marks or unmarks the player's card at this position (0..4, left to right) during the
    // exchange, with the same rules as a click on it.
    void MarkCardAt(int position);
    // Plays the rest of the chain under way, until the player's next decision, at the Very
    // Fast pace. Nothing happens when the game waits for the player.
    void Hurry();
    bool Hurrying() const { return hurrying_; }
    // The pace the game starts at (the player's choice from an earlier run): one of the speeds'
    // pauses, 250, 400, 600, 750 or 1000 ms; anything else keeps the usual 600.
    void SetStartingSpeed(int ms);

    // True once Exit or Terminate has ended the game; nothing more happens.
    bool Quitting() const { return quitting_; }
    // True while a chain of moves is running.
    bool Busy() const { return depth_ > 0; }

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    TableDisplay& display() { return display_; }
    const TableDisplay& display() const { return display_; }
    const clsDeck* deck() const { return deck_.get(); }

    // The next deal's shuffle puts these card ids at the front of the pack, in order (seat 0
    // receives the first five, seat 1 the next five and so on, replacements follow from 20).
    void ArrangeNextDeck(std::vector<int> ids) { arrangedDeck_ = std::move(ids); }

    // Where every hand is told when it ends, with the sessions' starts and ends; none by default.
    void SetHistory(HistorySink* history) { history_ = history; }

    // ---- the game's routines (public so that tests can drive a situation directly) ----
    // Table window
    void ShowMoney();
    void ShowCash();
    void Pause();
    void PlaySound(Sound sound);
    void PlayCardSound();
    void PlayDropSound();
    void PlayCoinSound();
    void LoadSession();
    // Saves the session. A save that fails is told to the player, who may try again or go on
    // (or leave) without it; when the system ends the program it is only logged. True once the
    // file is saved.
    enum class IfSaveFails { AskThenGoOn, AskThenLeave, OnlyLog };
    bool SaveSession(IfSaveFails ifFails = IfSaveFails::AskThenGoOn);

    // Deal cycle
    void NewDeal();
    void ResetHand();
    void PostAntes();
    void ShowShuffledDeck();
    void StartDeal();
    void ShowDealing();
    void DealHands();

    // Session commands
    void Welcome();
    void AskToStartNewSession();
    void MnuNew();
    void MnuSaved();
    void MnuName();
    void MnuStats();
    void MnuExit(bool askFirst);
    void DisableSessionMenus();
    void EnableSessionMenus();
    void PlayAgainQ();

    // Evaluation on a seat's cards
    void ReadRanks(int seat);
    void SortRanks(int seat);
    void ClearEvaluation(int seat);
    void EvaluateHand(int seat);
    void ScoreHand(int seat);
    void DescribePlayerHand();
    void DescribeHand(int seat);

    // Betting round control
    void NextTurn(int seat);
    void PlayerTurn();
    void PromptOpening();
    void PromptResponse();
    void CheckFirstRoundEnd();
    void StartDraw();
    void CheckBettingEnd();

    // Betting actions
    void OpenBet(int seat);
    void CallBet(int seat);
    void RaiseBet(int amount, int seat);
    void FoldHand(int seat);
    void Check();
    void ShowPot();
    bool RaiseAllowed() const { return state_.betsThisRound < kMaxBetsPerRound; }

    // Computer seats' betting
    void OpponentTurn(int seat);
    void DecideBet(int seat);
    void DecideOpenOrFold(int seat);
    void DecideResponse(int seat);

    // The draw
    void OfferExchange();
    void MarkCard(int x, int y);
    void MarkPosition(int position);
    void ConfirmExchange();
    void OpponentExchange(int seat);
    void FlyCardToSeat(int seat);
    void ShowOpponentHand(int seat);
    void ExchangeFromSeat1();
    void ExchangeFromSeat2();
    void ExchangeFromSeat3();

    // The showdown
    void Showdown();
    void SettleShowdown();
    void AwardPot(int seat);
    void AnnounceWinner(int seat);
    void RevealHands();

    // Every seat takes back what it put into a hand that will not be played out.
    void ReturnStakes();

    // Shows a message (with the ring) and leaves the answer in dialogChoice.
    void ShowMessage(const std::string& text, const std::string& button1,
                     const std::string& button2, const std::string& button3, int icon,
                     const std::string& title, int focusedButton = 0);

  private:
    template <typename Moves>
    void RunChain(Moves&& moves);
    void Run(Command command);
    void RunNow(Command command);
    void Wait(int ms);
    void CheckAbandoned();
    void RequestReplacingCommand(Command command);
    void SetBetCaption(int seat);
    SessionRecord Record() const;
    // The hand history: the hand under way is written down as it goes and handed over whole
    // when it ends (see HistoryRecording.cpp).
    void RecordHandStart();
    void RecordDealt();
    void RecordAction(int seat, HandActionKind kind, int amount);
    void RecordHeld(int seat);
    void RecordHandEnd(HandOutcome outcome);
    void RecordSessionStart();
    void TellHistoryNotice();
    void Apply(const SessionRecord& record);
    std::optional<SessionRecord> SavedSessionToLoad();
    void ReportUnreadableFile(const std::string& consequence);

    Platform& platform_;
    GameState state_;
    TableDisplay display_;
    std::unique_ptr<clsDeck> deck_;
    Random seeds_;
    std::optional<std::vector<int>> arrangedDeck_;

    int depth_ = 0;                             // nesting of running chains
    std::optional<Command> pending_;            // a command waiting for the chain to unwind
    std::optional<SessionRecord> pendingLoad_;  // the session that a waiting load will apply
    bool abandoning_ = false;
    bool newSessionConfirmed_ = false;  // the player already chose "Start New."
    bool quitting_ = false;
    bool hurrying_ = false;    // the chain under way plays at the Very Fast pace
    int startingSpeed_ = 600;  // ms
    HistorySink* history_ = nullptr;
    std::optional<HandRecord> hand_;  // the hand under way, while a history listens
    std::array<Integer, 4> cashAtStart_{};
};

}  // namespace zandrel
