// How the scenes of the table take their time and speak to the player: the pauses at the pace in
// force (shortened while the player hurries the game), the sounds, the messages and the input
// box, all through the runner of the lines of play.
#pragma once

#include <string>

#include "common/Task.h"
#include "presenter/FlowRunner.h"
#include "presenter/GameState.h"
#include "presenter/MessageDesk.h"
#include "presenter/Platform.h"

namespace zandrel {

class SceneRunner : public MessageDesk {
  public:
    // The pace is read from, and taken up into, `pace` (the speed chosen and the pace in force).
    SceneRunner(Platform& platform, FlowRunner& flows, GameState& pace)
        : platform_(platform), flows_(flows), pace_(pace) {}

    // A pause of the chain, awaited: `co_await Pause()` at the pace in force, `co_await
    // Pause(ms)` for one of fixed length.
    using Pausing = FlowRunner::Pausing;
    Pausing Pause();
    Pausing Pause(int ms);
    // The speed chosen takes effect: the pace in force becomes the speed's.
    void TakeUpSpeed();

    void PlaySound(Sound sound);
    // The sound, then a pause at the pace in force.
    Pausing PlayCardSound();
    Pausing PlayDropSound();
    Pausing PlayCoinSound();

    // Shows a message (with the ring); its answer is the button clicked, 0..2.
    Task<int> ShowMessage(const std::string& text, const std::string& button1,
                          const std::string& button2, const std::string& button3, MessageIcon icon,
                          const std::string& title, int focusedButton = 0);
    Task<int> Tell(Message message) override;
    Task<int> TellPlainly(Message message) override;
    // The input box's answer: the text, or nothing when the player cancels.
    FlowRunner::AskingText AskFor(const std::string& prompt, const std::string& title,
                                  const std::string& defaultAnswer) {
        return flows_.AskFor(prompt, title, defaultAnswer);
    }

    // The chain under way plays at the Very Fast pace, until it ends or a message is up.
    void Hurry() { hurrying_ = true; }
    void StopHurrying() { hurrying_ = false; }
    bool Hurrying() const { return hurrying_; }

    // The game has ended: no sound plays and nothing more is asked.
    void Quit() { quitting_ = true; }
    bool Quitting() const override { return quitting_; }

  private:
    Platform& platform_;
    FlowRunner& flows_;
    GameState& pace_;
    bool hurrying_ = false;
    bool quitting_ = false;
};

}  // namespace zandrel
