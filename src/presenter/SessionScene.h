// The session commands of the menu bar, the welcome and the end of a hand: the questions and
// messages they bring, the session file saved through the keeper, and the moves they need made
// through the hand's play.
#pragma once

#include <optional>

#include "common/Opponents.h"
#include "common/Task.h"
#include "presenter/SceneContext.h"
#include "presenter/SessionKeeper.h"
#include "session/SessionFile.h"

namespace zandrel {

// The moves of the session commands, which the game makes for the session scene.
class SessionMoves {
  public:
    virtual ~SessionMoves() = default;
    // The hand under way is given up: every seat takes back what it put in.
    virtual void AbandonHand() = 0;
    // A session starts with every seat's money fresh, or goes on from a saved one, with the
    // computer seats chosen for it.
    virtual void StartSession() = 0;
    virtual void ResumeSession(const SessionRecord& record) = 0;
    virtual bool DeleteStatistics() = 0;
    // The computer seats for the next session; false when they are chosen already.
    virtual bool ChooseForNextSession(Opponents opponents) = 0;
    // The game ends: nothing moves any more.
    virtual void Leave() = 0;
};

class SessionScene {
  public:
    SessionScene(const SceneContext& context, SessionKeeper& keeper, SessionMoves& moves)
        : at_(context), keeper_(keeper), moves_(moves) {}

    Task<> Welcome();
    // Play New Session and Load Last Session: true once a session has started or been resumed,
    // and its first deal is due.
    Task<bool> NewSession();
    Task<bool> LoadLastSession();
    // Play New Session or Load Last Session while a chain waits: the question or the message
    // they bring first; true when the chain under way is to be abandoned for the command.
    Task<bool> ConfirmReplacing(bool load);
    // The chain has ended: a confirmation given for it, and a session read for it, are over.
    void ForgetConfirmation();
    // A session was started since the program started.
    bool StartedThisRun() const { return startedThisRun_; }

    // Cancel keeps the name the player had; OK with an empty box gives an empty name. A name
    // longer than kMaxNameLength characters is refused with a message, and the box comes back
    // with as much of it as fits.
    Task<> ChangeName();
    Task<> DeleteStatistics();
    // The Table menu: who plays the computer seats from the next session on, and the player
    // told so (nothing when that table is chosen already).
    Task<> ChooseOpponents(Opponents opponents);
    // Leaving: the dialog (unless the system ends the program), the stakes of a hand in play
    // back to their seats, the save, and the end. Nothing moves afterwards.
    Task<> Exit(bool askFirst);
    // At the end of every hand: the next deal offered, or the session ended.
    Task<> EndOfHandQuestion();

  private:
    Task<int> AskToStartNewSession();  // 0 "Start New.", 2 "Exit."
    void DisableSessionMenus();
    void EnableSessionMenus();

    SceneContext at_;
    SessionKeeper& keeper_;
    SessionMoves& moves_;
    std::optional<SessionRecord> pendingLoad_;  // the session that a waiting load will apply
    bool newSessionConfirmed_ = false;          // the player already chose "Start New."
    bool startedThisRun_ = false;
};

}  // namespace zandrel
