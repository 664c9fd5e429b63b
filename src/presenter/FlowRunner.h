// Lines of play run as coroutines over the platform's waits, and nothing about what they play:
// one chain at a time and, beside it, the commands that arrive while it waits, each a flow of
// its own. A flow is suspended on one wait at a time (a pause, a message, the input box) and
// goes on when the platform ends that wait. A chain never goes on while a dialog is up: a pause
// that runs out under one resumes its chain only once the last dialog is answered. A chain may
// be abandoned by destroying its frames, and replaced by another, which starts once no dialog is
// up.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Task.h"
#include "presenter/Platform.h"

namespace zandrel {

class FlowRunner {
  public:
    class Pausing;
    class Holding;
    class Asking;
    class AskingText;

    explicit FlowRunner(Platform& platform) : platform_(platform) {}
    FlowRunner(const FlowRunner&) = delete;
    FlowRunner& operator=(const FlowRunner&) = delete;

    // Told whenever a chain has ended and nothing replaces it.
    void WhenChainOver(void (*over)(void* target), void* target) {
        chainOver_ = over;
        chainOverTarget_ = target;
    }

    // A chain is under way (waiting, as a rule), or one is to replace the chain abandoned.
    bool Busy() const { return (chain_.id != 0 && !chain_.task.Done()) || replacing_; }
    // These moves as the chain, or beside the chain under way.
    void StartChain(Task<> moves);
    void StartBeside(Task<> moves);
    // The chain under way is abandoned and these moves run in its place, once no dialog is up.
    void Replace(Task<> moves);
    // Every line of play but the one running now is dropped, and nothing moves any more.
    void Stop();
    // Whatever can move now moves, and control goes back to the platform.
    void RunWhatIsReady();

    // The waits, each awaited by the routine of a flow.
    Pausing Pause(int ms);
    // A wait that whoever holds its number ends (Release), such as work done beside the game
    // and posted back. The number comes from NewWait.
    std::uint64_t NewWait() { return ++lastId_; }
    Holding Hold(std::uint64_t waitId);
    void Release(std::uint64_t waitId) { WaitOver(waitId); }
    Asking Ask(const Message& message);
    AskingText AskFor(const std::string& prompt, const std::string& title,
                      const std::string& defaultAnswer);

  private:
    // A line of play that runs by itself, suspended on one wait at a time.
    struct Flow {
        std::uint64_t id = 0;
        Task<> task;
        std::uint64_t waitId = 0;         // the wait it is suspended on; 0 for none
        std::coroutine_handle<> waiting;  // the routine suspended there
        std::coroutine_handle<> ready;    // to resume once no dialog is up
        bool dialog = false;              // the wait is a dialog or the input box
        int answer = 0;                   // the dialog's answer
        TextAnswer text;                  // the input box's answer
    };

    bool BeginPause(int ms, std::coroutine_handle<> routine);
    bool BeginMessage(const Message& message, std::coroutine_handle<> routine);
    bool BeginText(const std::string& prompt, const std::string& title,
                   const std::string& defaultAnswer, std::coroutine_handle<> routine);
    Flow* FlowOf(std::uint64_t waitId);
    void Suspend(std::uint64_t waitId, std::coroutine_handle<> routine);
    void WaitOver(std::uint64_t waitId);
    void Step(Flow& flow, std::coroutine_handle<> routine);
    void Settle();
    void AbandonChain();

    Platform& platform_;
    Flow chain_;                                 // the chain under way (no task: none)
    std::vector<std::unique_ptr<Flow>> beside_;  // commands run beside it
    Flow* running_ = nullptr;                    // the flow whose routine runs now
    std::uint64_t lastId_ = 0;                   // of flows and waits
    int dialogsUp_ = 0;                          // dialogs and input boxes on the screen
    bool settling_ = false;
    bool replacing_ = false;  // `next_` replaces the abandoned chain
    Task<> next_;
    bool stopped_ = false;
    void (*chainOver_)(void*) = nullptr;
    void* chainOverTarget_ = nullptr;
};

// A pause of the flow on the platform. Over at once when the platform does not wait.
class FlowRunner::Pausing {
  public:
    Pausing(FlowRunner& runner, int ms) : runner_(runner), ms_(ms) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> routine) { return runner_.BeginPause(ms_, routine); }
    void await_resume() const noexcept {}

  private:
    FlowRunner& runner_;
    int ms_;
};

// A wait ended by Release with its number.
class FlowRunner::Holding {
  public:
    Holding(FlowRunner& runner, std::uint64_t waitId) : runner_(runner), waitId_(waitId) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> routine) { runner_.Suspend(waitId_, routine); }
    void await_resume() const noexcept {}

  private:
    FlowRunner& runner_;
    std::uint64_t waitId_;
};

// The message dialog's answer, awaited. Awaiters hold no more than pointers and numbers: the
// message itself lives in the awaiting routine, an answer in its flow.
class FlowRunner::Asking {
  public:
    Asking(FlowRunner& runner, const Message& message) : runner_(&runner), message_(&message) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> routine) {
        return runner_->BeginMessage(*message_, routine);
    }
    int await_resume() const noexcept { return runner_->running_->answer; }

  private:
    FlowRunner* runner_;
    const Message* message_;
};

// The input box's answer, awaited.
class FlowRunner::AskingText {
  public:
    AskingText(FlowRunner& runner, const std::string& prompt, const std::string& title,
               const std::string& defaultAnswer)
        : runner_(&runner), prompt_(&prompt), title_(&title), default_(&defaultAnswer) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> routine) {
        return runner_->BeginText(*prompt_, *title_, *default_, routine);
    }
    TextAnswer await_resume() const { return std::move(runner_->running_->text); }

  private:
    FlowRunner* runner_;
    const std::string* prompt_;
    const std::string* title_;
    const std::string* default_;
};

}  // namespace zandrel
