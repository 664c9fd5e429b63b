/*
 * Turns termination signals into calls from the event loop through a pipe: the handler writes one
 * byte into a non-blocking pipe, and a socket notifier on its read end empties it and runs the
 * callback. The pipe is file-scope state shared by the handler and the notifier's slot, so the
 * handlers and pipe are set up before the notifier is made.
 */
#include "app/Signals.h"

#include <QObject>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>

namespace zandrel {
namespace {

int signalPipe[2] = {-1, -1};

// Runs in signal context, so it only writes one byte; with the write end non-blocking, a full pipe
// drops the byte instead of stalling, and a byte already waiting still wakes the loop.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

bool InstallHandlers() {
    if (::pipe(signalPipe) != 0) return false;
    // Close-on-exec keeps the pipe out of child programs; non-blocking lets the drain loop end on
    // an empty pipe.
    for (int fd : signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGHUP, &action, nullptr) == 0;
}

}  // namespace

void IgnoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool WatchTerminationSignals(QObject* context, std::function<void()> onSignal) {
    if (!InstallHandlers()) {
        std::fprintf(stderr, "zandrel: cannot watch for termination signals: %s\n",
                     std::strerror(errno));
        return false;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [onSignal = std::move(onSignal)] {
                         char bytes[16];
                         // Reads until the empty pipe makes read fail, so several signals arriving
                         // together give one onSignal call.
                         while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
                         }
                         onSignal();
                     });
    return true;
}

}  // namespace zandrel
