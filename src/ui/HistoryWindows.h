// The hand log and the statistics window beside the table. Both are made the first time they are
// asked for; the statistics window comes from its module, loaded then. The game tells the
// history through this object, which passes everything on to the store and then brings the
// open windows up to date, so they follow the game without looking for changes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "dialogs/DialogPlacement.h"
#include "history/HandRecord.h"
#include "history/HandReview.h"
#include "ui/StatisticsView.h"

namespace zandrel {

class HandLogWindow;
class HandReviewer;
class HistoryStore;

class HistoryWindows final : public HistorySink {
  public:
    // `store` may be null (no history this run); `placement` is where the table window puts
    // the windows and the scale they open at (without one, their own size, where the window
    // system puts them).
    HistoryWindows(HistoryStore* store, DialogPlacement placement);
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

    // The review of the player's decisions: while on, every hand recorded is reviewed in the
    // background (odds/Review.h) and the review kept with it, then the open windows brought up
    // to date. Off (as it starts), nothing is reviewed and the review under way is given up.
    void SetReviewEnabled(bool on);
    bool ReviewEnabled() const;
    // The reviewer (for tests, to wait for its work).
    HandReviewer& Reviewer() const { return *reviewer_; }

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
    void OpponentsSeated(Opponents opponents) override;
    std::int64_t Now() const override;

  private:
    bool Available();
    void Present(QWidget* window);
    void RefreshOpen();
    void Tell(const QString& text);
    void ReviewDone(qint64 id, const HandRecord& hand, const HandReview& review);

    HistoryStore* store_;
    Opponents opponents_ = Opponents::AsWritten;  // as last seated, for a store set later
    DialogPlacement placement_;
    std::unique_ptr<StatisticsSource> source_;
    std::unique_ptr<HandLogWindow> handLog_;
    std::unique_ptr<StatisticsView> statistics_;
    QPointer<QWidget> message_;
    // The reviews come back on the reviewer's thread and are handed to this object's thread
    // through it; the reviewer goes first.
    QObject reviews_;
    std::unique_ptr<HandReviewer> reviewer_;
};

// The statistics module's factory: loads libzandrel-statistics.so once and makes the window
// from it, or says on standard error why it cannot.
StatisticsView* MakeStatisticsFromModule(const StatisticsSource* source);

}  // namespace zandrel
