// The hand log and the statistics window beside the table. Both are made the first time they are
// asked for; the statistics window comes from its module, loaded then. The game tells the
// history through this object, which passes everything on to the store and then brings the
// open windows up to date, so they follow the game without looking for changes.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "history/HandRecord.h"
#include "ui/StatisticsView.h"

namespace zandrel {

class HandLogWindow;
class HistoryStore;

class HistoryWindows final : public HistorySink {
  public:
    // `store` may be null (no history this run); `owner` is the table window, whose scale the
    // windows take and over which they open.
    HistoryWindows(HistoryStore* store, QWidget* owner);
    ~HistoryWindows() override;
    HistoryWindows(const HistoryWindows&) = delete;
    HistoryWindows& operator=(const HistoryWindows&) = delete;

    // The store, when it is opened after the windows' owner (the windows made so far go).
    void SetStore(HistoryStore* store);

    // The menu commands. When no history is kept, a plain message says so instead.
    void ShowHandLog();
    void ShowStatistics();

    // Makes the statistics window; by default from the module beside the program (or in the
    // library folder of an installation). Null when it cannot be made.
    std::function<StatisticsView*(const StatisticsSource*)> makeStatistics;

    // The windows, once made (for tests).
    HandLogWindow* HandLog() const;
    StatisticsView* Statistics() const { return statistics_.get(); }
    // The last message given instead of a window (for tests).
    QWidget* Message() const { return message_; }

    // HistorySink: to the store, then to the open windows.
    void SessionStarted(const std::string& playerName) override;
    void SessionResumed(const std::string& playerName, int lastHand) override;
    void HandEnded(const HandRecord& hand) override;
    void SessionEnded() override;
    void StatisticsDeleted() override;

  private:
    bool Available();
    void Present(QWidget* window);
    void RefreshOpen();
    void Tell(const QString& text);

    HistoryStore* store_;
    QPointer<QWidget> owner_;
    std::unique_ptr<StatisticsSource> source_;
    std::unique_ptr<HandLogWindow> handLog_;
    std::unique_ptr<StatisticsView> statistics_;
    QPointer<QWidget> message_;
};

// The statistics module's factory: loads libzandrel-statistics.so once and makes the window
// from it, or says on standard error why it cannot.
StatisticsView* MakeStatisticsFromModule(const StatisticsSource* source);

}  // namespace zandrel
