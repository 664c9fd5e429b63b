#include "ui/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QInputDialog>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "dialogs/DialogHost.h"
#include "dialogs/MessageDialog.h"
#include "store/HistoryStore.h"
#include "ui/Scaling.h"
#include "ui/SessionStorage.h"
#include "ui/SoundPlayer.h"
#include "ui/TableWindow.h"

namespace zandrel {

QtPlatform::QtPlatform(SoundPlayer* sounds, SessionStorage* storage)
    : sounds_(sounds), storage_(storage) {}

QtPlatform::~QtPlatform() {
    delete dialog_.data();
}

void QtPlatform::SyncWindow() {
    if (window_) window_->Sync();
}

// A pause is a nested event loop ended by a timer: the window repaints and takes clicks and menu
// commands meanwhile, and the processor stays idle. A precise timer keeps long pauses exact.
void QtPlatform::Pause(int ms) {
    SyncWindow();
    if (quitting_ || ms <= 0) return;
    QEventLoop loop;
    pauses_.push_back(&loop);
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    pauses_.erase(std::find(pauses_.begin(), pauses_.end(), &loop));
}

void QtPlatform::InterruptWait() {
    if (!pauses_.empty()) pauses_.back()->quit();
}

void QtPlatform::PlaySound(Sound sound) {
    if (quitting_ || !sounds_ || !soundOn_) return;
    sounds_->Play(sound);
}

MFormDeluxe& QtPlatform::Dialog() {
    // The game starts the ring itself, just before each message.
    if (!dialog_) dialog_ = new MFormDeluxe({}, window_);
    return *dialog_;
}

int QtPlatform::ShowMessage(const Message& message) {
    SyncWindow();
    if (quitting_) return dialog_ ? dialog_->DialogChoice() : 0;
    return Dialog().ShowMessage(message);
}

std::optional<std::string> QtPlatform::AskText(const std::string& prompt, const std::string& title,
                                               const std::string& defaultAnswer) {
    SyncWindow();
    if (quitting_) return std::nullopt;
    // Over the table, at its scale: its fonts grow with the table and its layout follows.
    // (Made on the heap: should its parent go during the wait, the box goes with it.)
    QPointer<QInputDialog> box = new QInputDialog(window_);
    box->setWindowTitle(QString::fromStdString(title));
    box->setLabelText(QString::fromStdString(prompt));
    box->setTextEchoMode(QLineEdit::Normal);
    box->setTextValue(QString::fromStdString(defaultAnswer));
    if (const qreal scale = DialogScaleFor(window_); scale != 1.0)
        box->setFont(ScaledFont(box->font(), scale));
    box->adjustSize();
    PlaceOverHost(box, window_, box->size());
    const bool ok = box->exec() == QDialog::Accepted;
    if (!box) return std::nullopt;
    const QString answer = box->textValue();
    delete box;
    if (!ok || quitting_) return std::nullopt;
    return answer.toStdString();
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

// Ends the program: an open dialog gives up its wait, every pause returns, the windows close and
// the event loops end. From here on every wait returns at once.
void QtPlatform::Quit() {
    if (quitting_) return;
    quitting_ = true;
    if (dialog_) dialog_->Abort();
    for (QEventLoop* loop : pauses_) loop->quit();
    if (window_) window_->AllowClose();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

}  // namespace zandrel
