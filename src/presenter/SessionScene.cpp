// The session commands of the menu bar, the welcome and the end of a hand.
#include "engine/RulesEngine.h"
#include "presenter/Game.h"

namespace zandrel {

Task<> Game::Welcome() {
    co_await ShowMessage(
        "Welcome to another poker session with Zandrel. To start a new session click on 'Play "
        "New Session' on menu above or press Alt+P on keyboard. To load a saved session click on "
        "'Load Last Session' or press Alt + L on keyboard",
        "Let's Go!", "", "", MessageIcon::Logo, "WELCOME TO ZANDREL");
}

Task<int> Game::AskToStartNewSession() {
    const int answer = co_await ShowMessage(
        "You are in the middle of a Session, are you sure you wish to start a new one?. If so "
        "click on Start New, or click on Exit and then 'Load Last Session in menu.",
        "Start New.", "", "Exit.", MessageIcon::Question,
        " Stop current Session and start new one?", 2);
    co_return answer;
}

Task<> Game::NewSession() {
    if (!state_.sessionStartedThisRun) {
        state_.sessionStartedThisRun = true;
    } else if (table().sessionActive && !newSessionConfirmed_) {
        const int answer = co_await AskToStartNewSession();
        if (answer == 2) co_return;
    }
    newSessionConfirmed_ = false;
    // The session menus are off from the first deal on, as through every hand.
    DisableSessionMenus();
    AbandonHand();
    SeatOpponents();
    engine_->NewSession();
    // Saved at once as the session stands before its first hand, as the history has it: the
    // file never holds a session older than the history's latest.
    co_await session_.Save(IfSaveFails::AskOnceThenGoOn);
    co_await ShowDeal();
}

Task<> Game::LoadLastSession() {
    const SessionMenus menusBefore = display_.menus;
    DisableSessionMenus();
    if (!table().sessionActive) {
        co_await ShowMessage(
            "You left the last game at the end of a session, so please go to 'New Session' Menu.",
            "Understood", "", "", MessageIcon::Information, " Come Back");
        EnableSessionMenus();
        co_return;
    }
    std::optional<SessionRecord> record = std::move(pendingLoad_);
    pendingLoad_.reset();
    if (!record) record = co_await session_.SavedSessionToLoad();
    if (!record) {
        display_.menus = menusBefore;
        co_return;
    }
    AbandonHand();
    session_.Rename(record->playerName);
    SeatOpponents();
    engine_->ResumeSession(SavedTableOf(*record));
    co_await ShowDeal();
}

// Cancel keeps the name the player had; OK with an empty box gives an empty name. A name longer
// than kMaxNameLength characters is refused with a message, and the box comes back with as much
// of it as fits.
Task<> Game::ChangeName() {
    const std::string prompt = "Please Enter your Name Here", title = "New Name";
    std::string defaultAnswer = "Player";
    std::string name;
    for (;;) {
        const TextAnswer answer = co_await flows_.AskFor(prompt, title, defaultAnswer);
        if (!answer) co_return;
        name = CleanName(*answer);
        const std::size_t length = NameLength(name);
        if (length <= kMaxNameLength) break;
        co_await ShowMessage("A name can have at most " + std::to_string(kMaxNameLength) +
                                 " characters, and this one has " + std::to_string(length) +
                                 ". Please enter a shorter one.",
                             "O.K", "", "", MessageIcon::Information, " Name too long");
        defaultAnswer = LimitName(name);
    }
    session_.Rename(name);
    display_.playerName.caption = PlayerName();
    display_.playerTotalsName.caption = PlayerName();
    co_await session_.Save();
}

Task<> Game::DeleteStatistics() {
    if (!engine_->Offer().deleteStatistics) {
        co_await ShowMessage(
            "If you delete the statistics now they will not be correct as you are in the middle "
            "of a game. Please come back and delete at the end of a Game, before you click the "
            "'New Deal' Button.",
            "Understood", "", "", MessageIcon::Information, " Come Back");
        co_return;
    }
    const int answer = co_await ShowMessage(
        " This will delete all the statistics from past games in the upper right frame. Are you "
        "sure you wish to do this?",
        "Erase Statistics?", "Continue Game", "", MessageIcon::Question, " Middle of Game", 1);
    if (answer != 0 || !engine_->DeleteStatistics()) co_return;
    for (Control& total : display_.totals) {
        total.foreColor = kBlack;
        total.caption = "0";
    }
    // Saved at once, as the history records the deletion at once.
    co_await session_.Save(IfSaveFails::AskOnceThenGoOn);
}

// Leaving: the dialog (unless the system ends the program), the stakes of a hand in play back to
// their seats, the save, and the end. Nothing moves afterwards.
Task<> Game::Exit(bool askFirst) {
    if (quitting_) co_return;
    if (askFirst) {
        PlaySound(Sound::Ringout);
        const Message bye{
            "If you are in the middle of a Session it will automatically be saved and loaded next "
            "time you play. You will then be given the choice to play the saved Session or start "
            "a new one.",
            "O.K",
            "",
            "",
            MessageIcon::Logo,
            "Bye for Now"};
        co_await flows_.Ask(bye);  // one button: the answer is always O.K
        if (quitting_) co_return;
    }
    AbandonHand();
    co_await session_.Save(askFirst ? IfSaveFails::AskThenLeave : IfSaveFails::OnlyLog);
    quitting_ = true;
    flows_.Stop();  // every other line of play goes
    platform_.Quit();
}

void Game::DisableSessionMenus() {
    display_.menus = {false, false, false, false};
}

void Game::EnableSessionMenus() {
    display_.menus = {true, true, true, true};
}

// The session goes on unless a seat is out of money. The engine ends the session with the hand,
// before the message is read, so that leaving while it is up saves it as ended too.
Task<> Game::EndOfHandQuestion() {
    if (table().sessionActive) {
        EnableSessionMenus();
        display_.newDealButton.visible = true;
        display_.playerHandWords.caption = " Click Button Above for next Deal";
        co_return;
    }
    co_await ShowMessage(
        "As one of the players is out of money they call it a day and will come back for another "
        "session. If you wish to play another session then click on 'Play New Session'above or "
        "press Alt + P on keyboard. Click on Exit to leave.",
        "O.K", "", "", MessageIcon::Logo, "Play another Session or Exit");
    // The end of the hand saved the session as ended already; saved again when that failed or
    // something changed while the message was up.
    if (session_.ChangedSinceSaved()) co_await session_.Save(IfSaveFails::AskOnceThenGoOn);
    EnableSessionMenus();
}

}  // namespace zandrel
