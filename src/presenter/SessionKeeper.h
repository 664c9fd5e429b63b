// The session file and the player's name: the session read when the game starts and on Load
// Last Session, written after every hand and session command, with what a save that fails asks
// of the player.
#pragma once

#include <optional>
#include <string>

#include "common/Task.h"
#include "presenter/MessageDesk.h"
#include "presenter/Platform.h"
#include "session/SessionFile.h"

namespace zandrel {

class RulesEngine;

// What a save that fails does: tells the player, who may try again or go on (or leave) without
// it; or, when the system ends the program, only logs it. AskOnceThenGoOn asks as AskThenGoOn
// does unless the last save failed too (the save after every hand: a full disk is told once, not
// after every hand).
enum class IfSaveFails { AskThenGoOn, AskOnceThenGoOn, AskThenLeave, OnlyLog };

class SessionKeeper {
  public:
    SessionKeeper(Platform& platform, RulesEngine& engine, MessageDesk& desk)
        : platform_(platform), engine_(engine), desk_(desk) {}

    // The name the engine tells in its events and the file keeps: the engine holds it, and it
    // changes here alone.
    const std::string& PlayerName() const;
    void Rename(std::string name);

    // The session of the file (a fresh one without a readable file) takes the table, as the
    // game starts; an unreadable file is kept aside and the player told.
    Task<> LoadAtStart();
    // The session that Load Last Session would apply. With none (no file, or one that cannot be
    // read) the player is told and nothing changes; an unreadable file is kept aside all the
    // same.
    Task<std::optional<SessionRecord>> SavedSessionToLoad();
    // Saves the session; true once the file is saved.
    Task<bool> Save(IfSaveFails ifFails = IfSaveFails::AskThenGoOn);
    // The session differs from the last save that succeeded (or none succeeded).
    bool ChangedSinceSaved() const;

  private:
    SessionRecord Record() const;
    void Apply(const SessionRecord& record);
    Task<> ReportUnreadableFile(const std::string& consequence);

    Platform& platform_;
    RulesEngine& engine_;
    MessageDesk& desk_;
    std::optional<std::string> lastSaved_;  // the bytes of the last save that succeeded
    bool lastSaveFailed_ = false;
};

}  // namespace zandrel
