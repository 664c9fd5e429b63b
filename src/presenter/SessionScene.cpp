#include "presenter/SessionScene.h"

#include <string>
#include <utility>

#include "engine/RulesEngine.h"

namespace zandrel {

Task<> SessionScene::Welcome() {
    co_await at_.runner.ShowMessage(
        "Welcome to another poker session with Zandrel. To start a new session click on 'Play "
        "New Session' on menu above or press Alt+P on keyboard. To load a saved session click on "
        "'Load Last Session' or press Alt + L on keyboard",
        "Let's Go!", "", "", MessageIcon::Logo, "WELCOME TO ZANDREL");
}

Task<int> SessionScene::AskToStartNewSession() {
    const int answer = co_await at_.runner.ShowMessage(
        "You are in the middle of a Session, are you sure you wish to start a new one?. If so "
        "click on Start New, or click on Exit and then 'Load Last Session in menu.",
        "Start New.", "", "Exit.", MessageIcon::Question,
        " Stop current Session and start new one?", 2);
    co_return answer;
}

Task<bool> SessionScene::NewSession() {
    if (!startedThisRun_) {
        startedThisRun_ = true;
    } else if (at_.table().sessionActive && !newSessionConfirmed_) {
        const int answer = co_await AskToStartNewSession();
        if (answer == 2) co_return false;
    }
    newSessionConfirmed_ = false;
    // The session menus are off from the first deal on, as through every hand.
    DisableSessionMenus();
    moves_.AbandonHand();
    moves_.StartSession();
    // Saved at once as the session stands before its first hand, as the history has it: the
    // file never holds a session older than the history's latest.
    co_await keeper_.Save(IfSaveFails::AskOnceThenGoOn);
    co_return true;
}

Task<bool> SessionScene::ConfirmReplacing(bool load) {
    if (!load) {
        if (startedThisRun_ && at_.table().sessionActive) {
            const int answer = co_await AskToStartNewSession();
            if (answer == 2) co_return false;
        }
        newSessionConfirmed_ = true;
    } else if (at_.table().sessionActive) {
        // With nothing to load the hand under way goes on; the player is told why at once.
        pendingLoad_ = co_await keeper_.SavedSessionToLoad();
        if (!pendingLoad_) co_return false;
    }
    co_return true;
}

void SessionScene::ForgetConfirmation() {
    newSessionConfirmed_ = false;
    pendingLoad_.reset();
}

Task<bool> SessionScene::LoadLastSession() {
    const SessionMenus menusBefore = at_.display.menus;
    DisableSessionMenus();
    if (!at_.table().sessionActive) {
        co_await at_.runner.ShowMessage(
            "You left the last game at the end of a session, so please go to 'New Session' Menu.",
            "Understood", "", "", MessageIcon::Information, " Come Back");
        EnableSessionMenus();
        co_return false;
    }
    std::optional<SessionRecord> record = std::move(pendingLoad_);
    pendingLoad_.reset();
    if (!record) record = co_await keeper_.SavedSessionToLoad();
    if (!record) {
        at_.display.menus = menusBefore;
        co_return false;
    }
    moves_.AbandonHand();
    moves_.ResumeSession(*record);
    co_return true;
}

Task<> SessionScene::ChangeName() {
    const std::string prompt = "Please Enter your Name Here", title = "New Name";
    std::string defaultAnswer = "Player";
    std::string name;
    for (;;) {
        const TextAnswer answer = co_await at_.runner.AskFor(prompt, title, defaultAnswer);
        if (!answer) co_return;
        name = CleanName(*answer);
        const std::size_t length = NameLength(name);
        if (length <= kMaxNameLength) break;
        co_await at_.runner.ShowMessage(
            "A name can have at most " + std::to_string(kMaxNameLength) +
                " characters, and this one has " + std::to_string(length) +
                ". Please enter a shorter one.",
            "O.K", "", "", MessageIcon::Information, " Name too long");
        defaultAnswer = LimitName(name);
    }
    keeper_.Rename(name);
    at_.display.playerName.caption = at_.PlayerName();
    at_.display.playerTotalsName.caption = at_.PlayerName();
    co_await keeper_.Save();
}

Task<> SessionScene::ChooseOpponents(Opponents opponents) {
    if (!moves_.ChooseForNextSession(opponents)) co_return;
    // The session under way keeps the seats it started with.
    const std::string text =
        opponents == Opponents::Sharp
            ? "Hector, Nils and Kurt will play sharp from the next session on: they think about "
              "every move, and they bluff. Play New Session or Load Last Session to start it."
            : "Hector, Nils and Kurt will play by the table's written rules again from the next "
              "session on. Play New Session or Load Last Session to start it.";
    co_await at_.runner.ShowMessage(text, "O.K", "", "", MessageIcon::Information, " Opponents");
}

Task<> SessionScene::DeleteStatistics() {
    if (!at_.rules.Offer().deleteStatistics) {
        co_await at_.runner.ShowMessage(
            "If you delete the statistics now they will not be correct as you are in the middle "
            "of a game. Please come back and delete at the end of a Game, before you click the "
            "'New Deal' Button.",
            "Understood", "", "", MessageIcon::Information, " Come Back");
        co_return;
    }
    const int answer = co_await at_.runner.ShowMessage(
        " This will delete all the statistics from past games in the upper right frame. Are you "
        "sure you wish to do this?",
        "Erase Statistics?", "Continue Game", "", MessageIcon::Question, " Middle of Game", 1);
    if (answer != 0 || !moves_.DeleteStatistics()) co_return;
    for (Control& total : at_.display.totals) {
        total.foreColor = kBlack;
        total.caption = "0";
    }
    // Saved at once, as the history records the deletion at once.
    co_await keeper_.Save(IfSaveFails::AskOnceThenGoOn);
}

Task<> SessionScene::Exit(bool askFirst) {
    if (at_.runner.Quitting()) co_return;
    if (askFirst) {
        const Message bye{
            "If you are in the middle of a Session it will automatically be saved and loaded next "
            "time you play. You will then be given the choice to play the saved Session or start "
            "a new one.",
            "O.K",
            "",
            "",
            MessageIcon::Logo,
            "Bye for Now"};
        co_await at_.runner.TellPlainly(bye);  // one button: the answer is always O.K
        if (at_.runner.Quitting()) co_return;
    }
    moves_.AbandonHand();
    co_await keeper_.Save(askFirst ? IfSaveFails::AskThenLeave : IfSaveFails::OnlyLog);
    moves_.Leave();
}

void SessionScene::DisableSessionMenus() {
    at_.display.menus = {false, false, false, false};
}

void SessionScene::EnableSessionMenus() {
    at_.display.menus = {true, true, true, true};
}

// The session goes on unless a seat is out of money. The engine ends the session with the hand,
// before the message is read, so that leaving while it is up saves it as ended too.
Task<> SessionScene::EndOfHandQuestion() {
    if (at_.table().sessionActive) {
        EnableSessionMenus();
        at_.display.newDealButton.visible = true;
        at_.display.playerHandWords.caption = " Click Button Above for next Deal";
        co_return;
    }
    co_await at_.runner.ShowMessage(
        "As one of the players is out of money they call it a day and will come back for another "
        "session. If you wish to play another session then click on 'Play New Session'above or "
        "press Alt + P on keyboard. Click on Exit to leave.",
        "O.K", "", "", MessageIcon::Logo, "Play another Session or Exit");
    // The end of the hand saved the session as ended already; saved again when that failed or
    // something changed while the message was up.
    if (keeper_.ChangedSinceSaved()) co_await keeper_.Save(IfSaveFails::AskOnceThenGoOn);
    EnableSessionMenus();
}

}  // namespace zandrel
