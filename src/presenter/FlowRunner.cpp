#include "presenter/FlowRunner.h"

#include <algorithm>
#include <utility>

namespace zandrel {

void FlowRunner::StartChain(Task<> moves) {
    chain_ = Flow{};
    chain_.id = ++lastId_;
    chain_.task = std::move(moves);
    Step(chain_, {});
}

void FlowRunner::StartBeside(Task<> moves) {
    auto flow = std::make_unique<Flow>();
    flow->id = ++lastId_;
    flow->task = std::move(moves);
    Flow& started = *flow;
    beside_.push_back(std::move(flow));
    Step(started, {});
}

void FlowRunner::Replace(Task<> moves) {
    next_ = std::move(moves);
    replacing_ = true;
    AbandonChain();
}

// The chain's frames go, and with them the routines suspended in them: nothing of it moves
// again. A pause it waited on is ended; the answer of a dialog it waited for finds nobody.
void FlowRunner::AbandonChain() {
    if (!chain_.task || running_ == &chain_) return;
    if (chain_.waitId != 0 && !chain_.dialog) platform_.InterruptWait();
    chain_ = Flow{};
}

void FlowRunner::Stop() {
    stopped_ = true;
    replacing_ = false;
    next_ = Task<>{};
    AbandonChain();
    std::erase_if(beside_,
                  [this](const std::unique_ptr<Flow>& flow) { return flow.get() != running_; });
}

// Runs a flow from its start, or from the routine suspended in it, until it waits again or ends.
void FlowRunner::Step(Flow& flow, std::coroutine_handle<> routine) {
    Flow* const before = running_;
    running_ = &flow;
    if (routine) {
        routine.resume();
    } else {
        flow.task.Start();
    }
    running_ = before;
}

// Whatever can move now moves: a flow beside the chain as soon as its dialog is answered; the
// chain once no dialog is up (a pause that ran out under a dialog waits for its answer); the
// moves that replace an abandoned chain once the last dialog has gone.
void FlowRunner::Settle() {
    if (settling_) return;
    settling_ = true;
    for (;;) {
        std::erase_if(beside_, [](const std::unique_ptr<Flow>& flow) { return flow->task.Done(); });
        if (chain_.id != 0 && chain_.task.Done()) {
            chain_ = Flow{};
            if (!replacing_ && chainOver_) chainOver_(chainOverTarget_);
        }
        if (stopped_) break;  // nothing moves after leaving
        Flow* next = nullptr;
        for (const std::unique_ptr<Flow>& flow : beside_) {
            if (flow->ready) {
                next = flow.get();
                break;
            }
        }
        if (!next && dialogsUp_ == 0 && chain_.ready) next = &chain_;
        if (next) {
            Step(*next, std::exchange(next->ready, {}));
            continue;
        }
        if (!chain_.task && replacing_ && dialogsUp_ == 0) {
            replacing_ = false;
            StartChain(std::exchange(next_, Task<>{}));
            continue;
        }
        break;
    }
    settling_ = false;
}

void FlowRunner::RunWhatIsReady() {
    Settle();
    platform_.RunDue();
}

FlowRunner::Flow* FlowRunner::FlowOf(std::uint64_t waitId) {
    if (chain_.waitId == waitId) return &chain_;
    for (const std::unique_ptr<Flow>& flow : beside_)
        if (flow->waitId == waitId) return flow.get();
    return nullptr;
}

void FlowRunner::Suspend(std::uint64_t waitId, std::coroutine_handle<> routine) {
    Flow& flow = *running_;
    flow.waitId = waitId;
    flow.waiting = routine;
    flow.dialog = false;
}

void FlowRunner::WaitOver(std::uint64_t waitId) {
    if (Flow* flow = FlowOf(waitId)) {
        flow->waitId = 0;
        flow->ready = std::exchange(flow->waiting, {});
    }
    Settle();
}

bool FlowRunner::BeginPause(int ms, std::coroutine_handle<> routine) {
    const std::uint64_t waitId = ++lastId_;
    const Resumption over(
        [](void* runner, std::uint64_t id) { static_cast<FlowRunner*>(runner)->WaitOver(id); },
        this, waitId);
    if (!platform_.Pause(ms, over)) return false;
    Suspend(waitId, routine);
    return true;
}

bool FlowRunner::BeginMessage(const Message& message, std::coroutine_handle<> routine) {
    Flow& flow = *running_;
    const std::uint64_t waitId = ++lastId_;
    const std::optional<int> now = platform_.ShowMessage(message, [this, waitId](int given) {
        --dialogsUp_;
        if (Flow* waiting = FlowOf(waitId)) waiting->answer = given;
        WaitOver(waitId);
    });
    if (now) {
        flow.answer = *now;
        return false;
    }
    ++dialogsUp_;
    Suspend(waitId, routine);
    flow.dialog = true;
    return true;
}

bool FlowRunner::BeginText(const std::string& prompt, const std::string& title,
                           const std::string& defaultAnswer, std::coroutine_handle<> routine) {
    Flow& flow = *running_;
    const std::uint64_t waitId = ++lastId_;
    std::optional<TextAnswer> now =
        platform_.AskText(prompt, title, defaultAnswer, [this, waitId](TextAnswer given) {
            --dialogsUp_;
            if (Flow* waiting = FlowOf(waitId)) waiting->text = std::move(given);
            WaitOver(waitId);
        });
    if (now) {
        flow.text = std::move(*now);
        return false;
    }
    ++dialogsUp_;
    Suspend(waitId, routine);
    flow.dialog = true;
    return true;
}

FlowRunner::Pausing FlowRunner::Pause(int ms) {
    return Pausing(*this, ms);
}

FlowRunner::Holding FlowRunner::Hold(std::uint64_t waitId) {
    return Holding(*this, waitId);
}

FlowRunner::Asking FlowRunner::Ask(const Message& message) {
    return Asking(*this, message);
}

FlowRunner::AskingText FlowRunner::AskFor(const std::string& prompt, const std::string& title,
                                          const std::string& defaultAnswer) {
    return AskingText(*this, prompt, title, defaultAnswer);
}

}  // namespace zandrel
