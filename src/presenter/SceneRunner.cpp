#include "presenter/SceneRunner.h"

#include "presenter/Pace.h"

namespace zandrel {

SceneRunner::Pausing SceneRunner::Pause() {
    return Pause(pace_.pauseMs);
}

// While hurrying, the pauses of the game's pace take the Very Fast pace's length; the fixed ones
// (the shuffle, the deal's and the flight's steps) are the same at every pace anyway.
SceneRunner::Pausing SceneRunner::Pause(int ms) {
    if (hurrying_ && ms == pace_.gameSpeed && ms > kPace.veryFast) ms = kPace.veryFast;
    return flows_.Pause(ms);
}

void SceneRunner::TakeUpSpeed() {
    pace_.pauseMs = pace_.gameSpeed;
}

void SceneRunner::PlaySound(Sound sound) {
    if (!quitting_) platform_.PlaySound(sound);
}

SceneRunner::Pausing SceneRunner::PlayCardSound() {
    PlaySound(Sound::Card);
    return Pause();
}

SceneRunner::Pausing SceneRunner::PlayDropSound() {
    PlaySound(Sound::Down);
    return Pause();
}

SceneRunner::Pausing SceneRunner::PlayCoinSound() {
    PlaySound(Sound::Coin);
    return Pause();
}

Task<int> SceneRunner::ShowMessage(const std::string& text, const std::string& button1,
                                   const std::string& button2, const std::string& button3,
                                   MessageIcon icon, const std::string& title, int focusedButton) {
    return Tell({text, button1, button2, button3, icon, title, focusedButton});
}

Task<int> SceneRunner::Tell(Message message) {
    hurrying_ = false;  // a message is the player's to answer
    PlaySound(Sound::Ringout);
    const int choice = co_await flows_.Ask(message);
    co_return choice<0 || choice> 2 ? 0 : choice;
}

Task<int> SceneRunner::TellPlainly(Message message) {
    PlaySound(Sound::Ringout);
    co_return co_await flows_.Ask(message);
}

}  // namespace zandrel
