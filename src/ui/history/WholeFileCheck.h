// SQLite's check of the whole history file, on a thread of its own, so that a large file (whose
// check at the opening leaves out the hands' own tables) is still checked once a run without
// the table waiting for it.
//
// The check reads the main file alone, on a connection of its own that takes no lock (the
// game's connection holds SQLite's exclusive lock): the caller first moves the write-ahead log
// into the file, and writes nothing to it until the check has ended.
#pragma once

#include <QString>
#include <atomic>
#include <optional>
#include <thread>

namespace zandrel {

class WholeFileCheck {
  public:
    // Starts checking the file at `path`.
    explicit WholeFileCheck(QString path);
    // Waits for the check to end.
    ~WholeFileCheck();
    WholeFileCheck(const WholeFileCheck&) = delete;
    WholeFileCheck& operator=(const WholeFileCheck&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Waits for the check to end.
    void Wait();
    // Once Done: what SQLite's check found wrong, or nullopt when the file is whole (or could
    // not be read, which is not damage: the game's own reads and writes tell that).
    std::optional<QString> Damage() const;

  private:
    void Run();

    QString path_;
    std::optional<QString> damage_;  // written by the thread before done_
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace zandrel
