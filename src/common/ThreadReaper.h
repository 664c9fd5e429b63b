// Threads given up on, joined where nobody waits for them.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zandrel {

// Threads that were given up on, joined on a thread of the reaper's own, so that whoever gives
// them up never waits for them; those still running at exit are joined then.
class ThreadReaper {
  public:
    static ThreadReaper& Shared();
    ThreadReaper() = default;
    ~ThreadReaper();
    ThreadReaper(const ThreadReaper&) = delete;
    ThreadReaper& operator=(const ThreadReaper&) = delete;

    void Take(std::vector<std::thread> threads);
    // Waits until every thread taken so far has ended (for tests and tools).
    void WaitIdle();

  private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::thread> threads_;
    bool joining_ = false;
    bool quit_ = false;
    std::thread joiner_;
};

inline ThreadReaper& ThreadReaper::Shared() {
    static ThreadReaper reaper;
    return reaper;
}

inline ThreadReaper::~ThreadReaper() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (joiner_.joinable()) joiner_.join();
    for (std::thread& thread : threads_) thread.join();
}

inline void ThreadReaper::Take(std::vector<std::thread> threads) {
    if (threads.empty()) return;
    {
        const std::lock_guard lock(mutex_);
        for (std::thread& thread : threads) threads_.push_back(std::move(thread));
        if (!joiner_.joinable()) joiner_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
}

inline void ThreadReaper::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !threads_.empty(); });
        if (quit_) return;  // the rest are joined by the destructor
        std::thread thread = std::move(threads_.front());
        threads_.pop_front();
        joining_ = true;
        lock.unlock();
        thread.join();
        lock.lock();
        joining_ = false;
        if (threads_.empty()) idle_.notify_all();
    }
}

inline void ThreadReaper::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return threads_.empty() && !joining_; });
}

}  // namespace zandrel
