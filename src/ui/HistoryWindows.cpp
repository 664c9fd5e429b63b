/*
 * Passes the game's history events on to the store and then refreshes whichever history windows
 * are visible. The hand log is made on its first request. The statistics window is made by a
 * factory that loads a shared module once. StoreSource adapts the store to the interface that
 * module reads. Recorded hands can go to a background reviewer, whose results are queued back to
 * this thread through `reviews_` before they are stored. SetStore swaps the store and drops the
 * windows and source made for the old one.
 */
#include "ui/HistoryWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>

#include <cstdio>
#include <utility>

#include "dialogs/DialogPlacement.h"
#include "dialogs/look/Scaling.h"
#include "evaluation/CardText.h"
#include "odds/Review.h"
#include "ui/HandLogWindow.h"
#include "ui/history/HistoryStore.h"

namespace zandrel {

namespace {

// The store as the statistics window reads it.
class StoreSource final : public StatisticsSource {
  public:
    // Holds only a reference to the store, so SetStore replaces it whenever the store changes.
    explicit StoreSource(const HistoryStore& store) : store_(store) {}
    QList<StoredSession> Sessions() const override { return store_.Sessions(); }
    QList<std::array<int, 4>> CashBySession(qint64 session) const override {
        return store_.CashBySession(session);
    }
    QList<std::array<int, 4>> TotalsSinceReset() const override {
        return store_.TotalsSinceReset();
    }
    qint64 HandsSinceReset() const override { return store_.HandsSinceReset(); }
    QDateTime StatisticsDeletedAt() const override { return store_.StatisticsDeletedAt(); }
    std::array<SeatStatistics, 4> Statistics(std::optional<qint64> session) const override {
        return store_.Statistics(session);
    }
    std::array<SeatStatistics, 4> TableStatistics(Opponents opponents) const override {
        return store_.TableStatistics(opponents);
    }
    QList<StartingRecord> PlayerStartingRecord() const override {
        return store_.PlayerStartingRecord();
    }
    QList<ReviewSummary> ReviewsBySession() const override { return store_.ReviewsBySession(); }
    // Accepts 0 through HighCard; any other number is shown as "Category N" rather than cast to an
    // enum value the name table does not know.
    QString CategoryName(int category) const override {
        if (category < 0 || category > static_cast<int>(HandCategory::HighCard))
            return QStringLiteral("Category %1").arg(category);
        return QString::fromLatin1(zandrel::CategoryName(static_cast<HandCategory>(category)));
    }

  private:
    const HistoryStore& store_;
};

}  // namespace

StatisticsView* MakeStatisticsFromModule(const StatisticsSource* source) {
    // Function-local statics: the search runs on the first call only, and a failed search also
    // stays failed, so the reason is printed to standard error once per run.
    static MakeStatisticsView make = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString programDir = QCoreApplication::applicationDirPath();
        bool found = false;
        // Tries the program's own folder first, then the module folder relative to it; the first
        // file that exists ends the search, even when its factory cannot be resolved.
        for (const QString& dir :
             {programDir, QDir(programDir).filePath(QStringLiteral(ZANDREL_MODULE_DIR_FROM_BIN))}) {
            const QString path = QDir(dir).filePath(QStringLiteral("libzandrel-statistics.so"));
            if (!QFileInfo::exists(path)) continue;
            found = true;
            // The module stays loaded to the end: a QLibrary never unloads on destruction.
            QLibrary module(path);
            make = reinterpret_cast<MakeStatisticsView>(module.resolve(kMakeStatisticsView));
            if (!make)
                std::fprintf(stderr, "zandrel: the statistics module cannot be used: %s\n",
                             qUtf8Printable(module.errorString()));
            break;
        }
        if (!found) std::fprintf(stderr, "zandrel: no statistics module found\n");
    }
    return make ? make(source) : nullptr;
}

HistoryWindows::HistoryWindows(HistoryStore* store, DialogPlacement placement)
    : makeStatistics(MakeStatisticsFromModule), store_(store), placement_(std::move(placement)) {
    if (store_) source_ = std::make_unique<StoreSource>(*store_);
    // The callback runs on the reviewer's thread, so it only queues ReviewDone onto the thread
    // that owns `reviews_`.
    reviewer_ = std::make_unique<HandReviewer>(
        [this](std::int64_t id, const HandRecord& hand, const HandReview& review) {
            // On the reviewer's thread: the store and the windows belong to this one.
            QMetaObject::invokeMethod(
                &reviews_, [this, id, hand, review] { ReviewDone(id, hand, review); },
                Qt::QueuedConnection);
        });
}

void HistoryWindows::SetReviewEnabled(bool on) {
    reviewer_->SetEnabled(on);
}

bool HistoryWindows::ReviewEnabled() const {
    return reviewer_->Enabled();
}

void HistoryWindows::ReviewDone(qint64 id, const HandRecord& hand, const HandReview& review) {
    // The windows are refreshed only when the store accepted the review.
    if (store_ && store_->StoreReview(id, hand, review)) RefreshOpen();
}

void HistoryWindows::SetStore(HistoryStore* store) {
    if (store == store_) return;
    // The windows and the source are dropped before `store_` changes, because they were made to
    // read the old store.
    reviewer_->Cancel();  // its hands belong to the other store
    statistics_.reset();
    handLog_.reset();
    store_ = store;
    source_ = store_ ? std::make_unique<StoreSource>(*store_) : nullptr;
    // Passes on the opponents remembered from OpponentsSeated, which may have been called before
    // this store existed.
    if (store_) store_->OpponentsSeated(opponents_);
}

HistoryWindows::~HistoryWindows() {
    // The reviewer goes first, so no new result is posted while the rest is torn down.
    reviewer_.reset();
    // The statistics window's code lives in the module: it goes before anything else.
    statistics_.reset();
    // `message_` is a QPointer, so it is already null when the box deleted itself on close.
    delete message_;
}

HandLogWindow* HistoryWindows::HandLog() const {
    return handLog_.get();
}

bool HistoryWindows::Available() {
    if (store_ && store_->recording()) return true;
    // Uses the store's notice, when there is one, to say why nothing is recorded.
    QString why = store_ ? store_->notice() : QString();
    Tell(why.isEmpty() ? QStringLiteral("No hands are being recorded this time, so there is no "
                                        "hand history to show.")
                       : QStringLiteral("No hands are being recorded this time: %1").arg(why));
    return false;
}

void HistoryWindows::Tell(const QString& text) {
    // Keeps at most one message open: the previous box, if still up, is deleted first.
    delete message_;
    auto* box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("Zandrel"), text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("HistoryMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    message_ = box;
    box->adjustSize();
    // When the placement cannot place it, the box keeps its own size hint.
    if (!placement_.Place(box, box->sizeHint())) box->resize(box->sizeHint());
    box->show();
}

void HistoryWindows::Present(QWidget* window) {
    // A window already up only comes forward; otherwise it opens at the table's present scale,
    // over the table.
    if (!window->isVisible()) {
        // The size is already scaled, since ApplyScale runs before Present for a hidden window.
        const QSize size = window->size();
        if (!placement_.Place(window, size)) window->resize(size);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void HistoryWindows::ShowHandLog() {
    if (!Available()) return;
    if (!handLog_) handLog_ = std::make_unique<HandLogWindow>(*store_);
    // Scale and contents are set only when opening; a visible window is kept current by
    // RefreshOpen.
    if (!handLog_->isVisible()) {
        handLog_->ApplyScale(placement_.Scale());
        handLog_->Refresh();
    }
    Present(handLog_.get());
}

void HistoryWindows::ShowStatistics() {
    if (!Available()) return;
    if (!statistics_) {
        // `makeStatistics` may be an empty function, which is treated like a factory that returns
        // null.
        statistics_.reset(makeStatistics ? makeStatistics(source_.get()) : nullptr);
        // No window is kept after a failure, so the next request calls the factory again; the
        // module factory then returns null at once.
        if (!statistics_) {
            Tell(
                QStringLiteral("The statistics window cannot be shown: its module "
                               "(libzandrel-statistics.so) is missing or damaged."));
            return;
        }
    }
    QWidget* window = statistics_->Widget();
    if (!window->isVisible()) {
        statistics_->ApplyScale(placement_.Scale());
        statistics_->Refresh();
    }
    Present(window);
}

void HistoryWindows::RefreshOpen() {
    if (handLog_ && handLog_->isVisible()) handLog_->Refresh();
    if (statistics_ && statistics_->Widget()->isVisible()) statistics_->Refresh();
}

void HistoryWindows::SessionStarted(const std::string& playerName) {
    if (store_) store_->SessionStarted(playerName);
    RefreshOpen();
}

void HistoryWindows::SessionResumed(const std::string& playerName, int lastHand) {
    if (store_) store_->SessionResumed(playerName, lastHand);
    RefreshOpen();
}

void HistoryWindows::HandEnded(const HandRecord& hand) {
    if (store_) {
        store_->HandEnded(hand);
        // A hand goes to the reviewer only when the store reports an id for it and review is on.
        if (const auto id = store_->LastHandId(); id && reviewer_->Enabled())
            reviewer_->Submit(*id, hand);
    }
    RefreshOpen();
}

void HistoryWindows::SessionEnded() {
    if (store_) store_->SessionEnded();
    RefreshOpen();
}

void HistoryWindows::StatisticsDeleted() {
    if (store_) store_->StatisticsDeleted();
    RefreshOpen();
}

void HistoryWindows::OpponentsSeated(Opponents opponents) {
    opponents_ = opponents;
    if (store_) store_->OpponentsSeated(opponents);
}

std::int64_t HistoryWindows::Now() const {
    // Without a store the time is 0.
    return store_ ? store_->Now() : 0;
}

}  // namespace zandrel
