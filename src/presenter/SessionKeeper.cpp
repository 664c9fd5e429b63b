#include "presenter/SessionKeeper.h"

#include <cstdio>
#include <utility>

#include "engine/RulesEngine.h"

namespace zandrel {

const std::string& SessionKeeper::PlayerName() const {
    return engine_.PlayerName();
}

void SessionKeeper::Rename(std::string name) {
    engine_.SetPlayerName(std::move(name));
}

// The file holds the session between hands. A save made while a hand is in play (Change Name,
// say) saves the table as it was before that hand: the money staked back with its seat, the hand
// number and the dealer of the hand before. The hand is not saved, and it is not in the history
// either until it ends, so a session resumed from the file deals it again under its own number
// and by its own dealer. (Leaving gives the hand up first: it is then recorded as given up and
// saved as played.)
SessionRecord SessionKeeper::Record() const {
    return SessionRecordOf(engine_.Saved(), PlayerName());
}

// The session as saved, between hands.
void SessionKeeper::Apply(const SessionRecord& record) {
    Rename(record.playerName);
    engine_.Restore(SavedTableOf(record));
}

bool SessionKeeper::ChangedSinceSaved() const {
    return lastSaved_ != EncodeSession(Record());
}

Task<> SessionKeeper::LoadAtStart() {
    const std::optional<std::string> bytes = platform_.ReadSessionFile();
    if (!bytes) {
        Apply(FreshStartRecord());
        co_return;
    }
    if (std::optional<SessionRecord> record = DecodeSession(*bytes)) {
        Apply(*record);
        co_return;
    }
    Apply(FreshStartRecord());
    co_await ReportUnreadableFile("so the game starts afresh.");
}

Task<std::optional<SessionRecord>> SessionKeeper::SavedSessionToLoad() {
    const std::optional<std::string> bytes = platform_.ReadSessionFile();
    if (!bytes) {
        const Message nothing{
            "There is no saved Session to load yet, so the game goes on as it is.",
            "Understood",
            "",
            "",
            MessageIcon::Information,
            " Come Back"};
        co_await desk_.Tell(nothing);
        co_return std::nullopt;
    }
    if (std::optional<SessionRecord> record = DecodeSession(*bytes)) co_return record;
    co_await ReportUnreadableFile("so there is nothing to load and the game goes on as it is.");
    co_return std::nullopt;
}

Task<> SessionKeeper::ReportUnreadableFile(const std::string& consequence) {
    const std::string keptAs = platform_.SetAsideSessionFile();
    std::string text = "The saved statistics and session could not be read, " + consequence;
    std::fprintf(stderr, "zandrel: %s The old file was kept as %s\n", text.c_str(),
                 keptAs.empty() ? "(it could not be renamed)" : keptAs.c_str());
    // The message names the file only: it lies beside the new one.
    if (!keptAs.empty())
        text += " The old file was kept as " + keptAs.substr(keptAs.rfind('/') + 1) + ".";
    const Message unread{std::move(text),   "O.K", "", "", MessageIcon::Information,
                         " Scores not read"};
    co_await desk_.Tell(unread);
}

Task<bool> SessionKeeper::Save(IfSaveFails ifFails) {
    if (ifFails == IfSaveFails::AskOnceThenGoOn)
        ifFails = lastSaveFailed_ ? IfSaveFails::OnlyLog : IfSaveFails::AskThenGoOn;
    for (;;) {
        std::string bytes = EncodeSession(Record());
        const SaveResult result = platform_.WriteSessionFile(bytes);
        lastSaveFailed_ = !result.saved;
        if (result.saved) {
            lastSaved_ = std::move(bytes);
            co_return true;
        }
        const std::string text = result.where.empty()
                                     ? result.why
                                     : "The statistics and session could not be saved in " +
                                           result.where + " (" + result.why + ").";
        std::fprintf(stderr, "zandrel: %s\n", text.c_str());
        if (desk_.Quitting() || ifFails == IfSaveFails::OnlyLog) co_return false;
        const bool leaving = ifFails == IfSaveFails::AskThenLeave;
        const Message message{text,
                              "Try Again",
                              leaving ? "Leave Unsaved" : "Go On",
                              "",
                              MessageIcon::Information,
                              " Scores not saved"};
        int choice = 0;
        if (leaving) {
            choice = co_await desk_.TellPlainly(message);
        } else {
            choice = co_await desk_.Tell(message);
        }
        if (choice != 0 || desk_.Quitting()) co_return false;
    }
}

}  // namespace zandrel
