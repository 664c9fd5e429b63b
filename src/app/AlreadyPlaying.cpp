/*
 * Tells the player that another copy already plays with the statistics, naming the folder of the
 * storage's file in the message. If ShowMessage gives no answer at once, the message is still
 * open, so the event loop runs until its answer callback quits it. Only then is a line written to
 * the standard error, and the status is always 1.
 */
#include "app/AlreadyPlaying.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <optional>

#include "presenter/Platform.h"
#include "ui/SessionStorage.h"

namespace zandrel {

int TellAlreadyPlaying(Platform& platform, const SessionStorage& storage) {
    const std::optional<int> answer = platform.ShowMessage(
        {"Another copy of Zandrel is already playing with the statistics in " +
             QDir::toNativeSeparators(QFileInfo(storage.FilePath()).absolutePath()).toStdString() +
             ". Please go on playing there.",
         "O.K", "", "", MessageIcon::Information, " Already playing"},
        [](int) { QCoreApplication::quit(); });
    // An empty answer means the message waits for the player; exec returns once the callback's
    // quit() runs.
    if (!answer) QApplication::exec();
    std::fprintf(stderr, "zandrel: another copy is already playing with %s\n",
                 qUtf8Printable(storage.FilePath()));
    return 1;
}

}  // namespace zandrel
