#include "ui/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>

#include <climits>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "common/ThreadReaper.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/look/Scaling.h"
#include "ui/SessionStorage.h"
#include "ui/SoundPlayer.h"
#include "ui/TableWindow.h"
#include "ui/history/HistoryStore.h"

namespace zandrel {

QtPlatform::QtPlatform(SoundPlayer* sounds, SessionStorage* storage)
    : sounds_(sounds), storage_(storage) {
    // A precise timer keeps long pauses exact; the processor stays idle meanwhile.
    pauseTimer_.setSingleShot(true);
    pauseTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pauseTimer_, &QTimer::timeout, &pauseTimer_, [this] {
        if (const Resumption over = std::exchange(pauseOver_, {})) over();
        SyncWindow();
    });
}

QtPlatform::~QtPlatform() {
    delete dialog_.data();
}

void QtPlatform::SyncWindow() {
    if (window_) window_->Sync();
}

// A pause is a timer: the event loop goes on meanwhile, so the window repaints and takes clicks
// and menu commands, and the game goes on from the timer once it runs out.
bool QtPlatform::Pause(int ms, Resumption over) {
    SyncWindow();
    if (quitting_ || ms <= 0) return false;
    pauseOver_ = over;
    pauseTimer_.start(ms);
    return true;
}

void QtPlatform::InterruptWait() {
    pauseTimer_.stop();
    pauseOver_ = {};
}

// The work on a standard thread of its own, which posts `over` back to the event loop; the
// thread is joined by the reaper, so nobody waits for it here. A platform gone by then (the
// program ending) drops the posted call with its timer.
bool QtPlatform::RunBeside(std::function<void()> work, Resumption over) {
    if (quitting_) return false;
    std::vector<std::thread> thread;
    thread.emplace_back([work = std::move(work), over, context = &pauseTimer_] {
        work();
        QMetaObject::invokeMethod(
            context, [over] { over(); }, Qt::QueuedConnection);
    });
    ThreadReaper::Shared().Take(std::move(thread));
    return true;
}

void QtPlatform::PlaySound(Sound sound) {
    if (quitting_ || !sounds_ || !soundOn_) return;
    sounds_->Play(sound);
}

DialogPlacement QtPlatform::Placement() const {
    return window_ ? window_->Dialogs() : DialogPlacement();
}

MessageDialog& QtPlatform::Dialog() {
    // The game starts the ring itself, just before each message.
    if (!dialog_) {
        dialog_ = new MessageDialog({}, window_, Placement());
        QObject::connect(dialog_, &MessageDialog::answered, dialog_, [this](int choice) {
            if (std::function<void(int)> answered = std::exchange(messageAnswered_, {})) {
                answered(choice);
                SyncWindow();
            }
        });
    }
    return *dialog_;
}

std::optional<int> QtPlatform::ShowMessage(const Message& message,
                                           std::function<void(int)> answered) {
    SyncWindow();
    if (quitting_) return dialog_ ? dialog_->DialogChoice() : 0;
    MessageDialog& dialog = Dialog();
    if (!dialog.Open(message)) return dialog.DialogChoice();
    messageAnswered_ = std::move(answered);
    return std::nullopt;
}

std::optional<TextAnswer> QtPlatform::AskText(const std::string& prompt, const std::string& title,
                                              const std::string& defaultAnswer,
                                              std::function<void(TextAnswer)> answered) {
    SyncWindow();
    if (quitting_) return TextAnswer{};
    // Over the table, at its scale: its fonts grow with the table and its layout follows.
    // (Made on the heap: should its parent go meanwhile, the box goes with it.)
    auto* box = new QInputDialog(window_);
    box->setWindowTitle(QString::fromStdString(title));
    box->setLabelText(QString::fromStdString(prompt));
    box->setTextEchoMode(QLineEdit::Normal);
    box->setTextValue(QString::fromStdString(defaultAnswer));
    // The box takes a paste of any length (it would cut one at 32767 characters), so that a
    // name too long is told with its real length.
    if (auto* edit = box->findChild<QLineEdit*>()) edit->setMaxLength(INT_MAX);
    const DialogPlacement placement = Placement();
    if (const qreal scale = placement.Scale(); scale != 1.0)
        box->setFont(ScaledFont(box->font(), scale));
    box->adjustSize();
    placement.Place(box, box->size());
    QObject::connect(box, &QDialog::finished, box,
                     [this, box, answered = std::move(answered)](int result) {
                         TextAnswer answer;
                         if (result == QDialog::Accepted && !quitting_)
                             answer = box->textValue().toStdString();
                         box->deleteLater();
                         answered(std::move(answer));
                         SyncWindow();
                     });
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return std::nullopt;
}

void QtPlatform::OpenLink(const std::string& url) {
    if (QDesktopServices::openUrl(QUrl(QString::fromStdString(url)))) return;
    if (!linkFailureLogged_) {
        linkFailureLogged_ = true;
        qWarning("zandrel: could not open %s", url.c_str());
    }
}

std::optional<std::string> QtPlatform::ReadSessionFile() {
    if (!storage_) return std::nullopt;
    return storage_->Read();
}

std::string QtPlatform::SetAsideSessionFile() {
    if (!storage_) return {};
    return QDir::toNativeSeparators(storage_->SetAside()).toStdString();
}

SaveResult QtPlatform::WriteSessionFile(const std::string& bytes) {
    if (!storage_) return {false, {}, "There is no place to save the statistics in."};
    const bool saved = storage_->Write(bytes);
    return {saved, QDir::toNativeSeparators(storage_->FilePath()).toStdString(),
            storage_->Problem().toStdString()};
}

std::string QtPlatform::SessionFileNotice() {
    return storage_ ? storage_->Notice().toStdString() : std::string();
}

std::string QtPlatform::HistoryNotice() {
    return history_ ? history_->TakeNotice().toStdString() : std::string();
}

// Ends the program: the pause under way is dropped, an open dialog gives up its wait, the
// windows close and the event loop ends. From here on every wait is over at once.
void QtPlatform::Quit() {
    if (quitting_) return;
    quitting_ = true;
    InterruptWait();
    if (dialog_) dialog_->Abort();
    if (window_) window_->AllowClose();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

}  // namespace zandrel
