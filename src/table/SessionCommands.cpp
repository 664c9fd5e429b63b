// The session commands of the menu bar, the welcome and the end of a hand.
#include "table/Game.h"

namespace zandrel {

void Game::Welcome() {
    ShowMessage(
        "Welcome to another poker session with Zandrel. To start a new session click on 'Play "
        "New Session' on menu above or press Alt+P on keyboard. To load a saved session click on "
        "'Load Last Session' or press Alt + L on keyboard",
        "Let's Go!", "", "", 5, "WELCOME TO ZANDREL");
}

void Game::AskToStartNewSession() {
    ShowMessage(
        "You are in the middle of a Session, are you sure you wish to start a new one?. If so "
        "click on Start New, or click on Exit and then 'Load Last Session in menu.",
        "Start New.", "", "Exit.", 1, " Stop current Session and start new one?", 2);
}

void Game::MnuNew() {
    if (!state_.sessionStartedThisRun) {
        state_.sessionStartedThisRun = True;
    } else if (state_.sessionActive && !newSessionConfirmed_) {
        AskToStartNewSession();
        if (state_.dialogChoice == 2) return;
    }
    newSessionConfirmed_ = false;
    // The session menus are off from the first deal on, as through every hand.
    DisableSessionMenus();
    ReturnStakes();
    state_.dealer = 2;
    state_.cash.fill(200);
    state_.handNumber = 0;
    state_.sessionActive = True;
    RecordSessionStart();
    NewDeal();
}

void Game::MnuSaved() {
    const SessionMenus menusBefore = display_.menus;
    DisableSessionMenus();
    if (!state_.sessionActive) {
        ShowMessage(
            "You left the last game at the end of a session, so please go to 'New Session' Menu.",
            "Understood", "", "", 2, " Come Back");
        EnableSessionMenus();
        return;
    }
    std::optional<SessionRecord> record = std::move(pendingLoad_);
    pendingLoad_.reset();
    if (!record) record = SavedSessionToLoad();
    if (!record) {
        display_.menus = menusBefore;
        return;
    }
    ReturnStakes();
    Apply(*record);
    if (history_) history_->SessionResumed(state_.playerName);
    ShowMoney();
    NewDeal();
}

// Cancel keeps the name the player had; OK with an empty box gives an empty name.
void Game::MnuName() {
    const std::optional<std::string> answer =
        platform_.AskText("Please Enter your Name Here", "New Name", "Player");
    CheckAbandoned();
    if (!answer) return;
    state_.playerName = CleanName(*answer);
    display_.LblPlayer.caption = state_.playerName;
    display_.LblTotP.caption = state_.playerName;
    SaveSession();
}

void Game::MnuStats() {
    if (state_.handInProgress) {
        ShowMessage(
            "If you delete the statistics now they will not be correct as you are in the middle "
            "of a game. Please come back and delete at the end of a Game, before you click the "
            "'New Deal' Button.",
            "Understood", "", "", 2, " Come Back");
        return;
    }
    ShowMessage(
        " This will delete all the statistics from past games in the upper right frame. Are you "
        "sure you wish to do this?",
        "Erase Statistics?", "Continue Game", "", 1, " Middle of Game", 1);
    if (state_.dialogChoice != 0) return;
    for (int seat = 0; seat < kSeats; ++seat) {
        state_.totals[seat] = 0;
        display_.LblTotals[seat].foreColor = kBlack;
        display_.LblTotals[seat].caption = "0";
    }
    if (history_) history_->StatisticsDeleted();
}

// Leaving: the dialog (unless the system ends the program), the stakes of a hand in play back to
// their seats, the save, and the end. Nothing moves afterwards.
void Game::MnuExit(bool askFirst) {
    if (quitting_) return;
    if (askFirst) {
        PlaySound(Sound::Ringout);
        state_.dialogChoice = static_cast<Integer>(platform_.ShowMessage(
            {"If you are in the middle of a Session it will automatically be saved and loaded "
             "next time you play. You will then be given the choice to play the saved Session or "
             "start a new one.",
             "O.K", "", "", 5, "Bye for Now"}));
        if (quitting_) return;
    }
    ReturnStakes();
    SaveSession(askFirst ? IfSaveFails::AskThenLeave : IfSaveFails::OnlyLog);
    quitting_ = true;
    pending_.reset();
    platform_.Quit();
}

void Game::DisableSessionMenus() {
    display_.menus = {false, false, false, false};
}

void Game::EnableSessionMenus() {
    display_.menus = {true, true, true, true};
}

void Game::PlayAgainQ() {
    bool everyoneHasMoney = true;
    for (int seat = 0; seat < kSeats; ++seat) everyoneHasMoney &= state_.cash[seat] > 0;
    if (everyoneHasMoney) {
        EnableSessionMenus();
        display_.PicDeal.visible = true;
        display_.LblPHasWhat.caption = " Click Button Above for next Deal";
        return;
    }
    // The session is over before the message is read, so that leaving while it is up saves it
    // as ended too.
    state_.sessionActive = False;
    state_.handInProgress = False;
    if (history_) history_->SessionEnded();
    ShowMessage(
        "As one of the players is out of money they call it a day and will come back for another "
        "session. If you wish to play another session then click on 'Play New Session'above or "
        "press Alt + P on keyboard. Click on Exit to leave.",
        "O.K", "", "", 5, "Play another Session or Exit");
    SaveSession();
    EnableSessionMenus();
}

}  // namespace zandrel
