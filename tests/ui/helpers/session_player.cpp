// session-player FOLDER SEED new|load|leave: plays the game with Scores.dat and History.db in
// FOLDER, as the program keeps them, until it is killed. "new" starts with Play New Session,
// "load" with Load Last Session (a new session when there is nothing to load), "leave" loads and
// leaves at once with Exit. Every wait is over at once and every message is answered with its
// first button; the player checks or calls, exchanges nothing, and deals again after every
// hand. Says "ready" on standard output once the files are open, then a dot after every hand.
// For the kill test (test_history_kill).
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "presenter/Game.h"
#include "ui/SessionStorage.h"
#include "ui/history/HistoryStore.h"

namespace {

class ImmediatePlatform : public zandrel::Platform {
  public:
    explicit ImmediatePlatform(zandrel::SessionStorage& storage) : storage_(storage) {}
    bool Pause(int, zandrel::Resumption) override { return false; }
    void InterruptWait() override {}
    void PlaySound(zandrel::Sound) override {}
    std::optional<int> ShowMessage(const zandrel::Message&, std::function<void(int)>) override {
        return 0;
    }
    std::optional<zandrel::TextAnswer> AskText(const std::string&, const std::string&,
                                               const std::string&,
                                               std::function<void(zandrel::TextAnswer)>) override {
        return zandrel::TextAnswer();
    }
    void OpenLink(const std::string&) override {}
    std::optional<std::string> ReadSessionFile() override { return storage_.Read(); }
    std::string SetAsideSessionFile() override { return storage_.SetAside().toStdString(); }
    zandrel::SaveResult WriteSessionFile(const std::string& bytes) override {
        const bool saved = storage_.Write(bytes);
        return {saved, storage_.FilePath().toStdString(), storage_.Problem().toStdString()};
    }
    std::string SessionFileNotice() override { return {}; }
    void Quit() override { quit = true; }
    bool quit = false;

  private:
    zandrel::SessionStorage& storage_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: session-player FOLDER SEED new|load|leave\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::string mode = argv[3];
    zandrel::SessionStorage storage(folder, false, QString());
    if (!storage.Lock()) {
        std::fprintf(stderr, "session-player: the folder is locked\n");
        return 3;
    }
    zandrel::HistoryStore history(QDir(folder).filePath(QStringLiteral("History.db")));
    if (!history.recording()) {
        std::fprintf(stderr, "session-player: %s\n", qUtf8Printable(history.notice()));
        return 3;
    }
    ImmediatePlatform platform(storage);
    zandrel::Game game(platform, std::strtoull(argv[2], nullptr, 10));
    game.SetHistory(&history);
    game.Start();
    game.Do(mode == "new" ? zandrel::Command::NewSession : zandrel::Command::LoadSession);
    if (mode == "leave") {
        game.Do(zandrel::Command::Exit);
        return platform.quit ? 0 : 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const zandrel::TableDisplay& d = game.display();
        if (d.actionButtons.visible) {
            game.Do(d.checkButton.visible ? zandrel::Command::Check : zandrel::Command::Call);
        } else if (d.exchangeButton.visible) {
            game.Do(zandrel::Command::Exchange);
        } else if (d.newDealButton.visible) {
            std::fputc('.', stdout);
            std::fflush(stdout);
            game.Do(zandrel::Command::Deal);
        } else {
            // The session ended (or there was nothing to load): another one.
            std::fputc('.', stdout);
            std::fflush(stdout);
            game.Do(zandrel::Command::NewSession);
        }
    }
}
