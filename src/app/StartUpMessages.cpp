#include "app/StartUpMessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "evaluation/CardText.h"

namespace zandrel {
namespace {

// The message handler is a plain function, so what it needs lives here.
bool startingUp = true;
std::vector<std::pair<QtMsgType, QString>> heldMessages;
QtMessageHandler defaultHandler = nullptr;
std::string displayAsked;   // -display's value, when given
std::string platformAsked;  // -platform's value, when given

std::string Quoted(const QByteArray& value) {
    return value.isEmpty() ? "not set" : QuoteText(value.toStdString());
}

// The window system platform asked for, and where the request came from.
std::pair<std::string, std::string> PlatformAsked() {
    if (!platformAsked.empty()) return {platformAsked, "-platform"};
    const QByteArray variable = qgetenv("QT_QPA_PLATFORM");
    if (!variable.isEmpty()) return {variable.toStdString(), "QT_QPA_PLATFORM"};
    return {};
}

// The platforms the window system names as available, from its fatal message.
std::string AvailablePlatforms(const QString& text) {
    static const QString kLead = QStringLiteral("Available platform plugins are: ");
    const qsizetype at = text.indexOf(kLead);
    if (at < 0) return {};
    QString list = text.mid(at + kLead.size()).trimmed();
    if (list.endsWith(QLatin1Char('.'))) list.chop(1);
    return list.toStdString();
}

void OnStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!startingUp) {
        defaultHandler(type, context, text);
        return;
    }
    if (type != QtFatalMsg) {
        heldMessages.emplace_back(type, text);
        return;
    }
    // A platform that does not exist is not a missing display: it is named, with the ones
    // there are.
    const auto [platform, from] = PlatformAsked();
    const bool unknownPlatform =
        std::any_of(heldMessages.begin(), heldMessages.end(), [](const auto& held) {
            return held.second.contains(QStringLiteral("Could not find the Qt platform plugin"));
        });
    if (unknownPlatform && !platform.empty()) {
        const std::string available = AvailablePlatforms(text);
        std::fprintf(stderr, "zandrel: there is no window system platform %s (asked for by %s)%s\n",
                     QuoteText(platform).c_str(), from.c_str(),
                     available.empty() ? "" : ("; the available ones are " + available).c_str());
    } else if (!displayAsked.empty()) {
        std::fprintf(stderr,
                     "zandrel: no display to show the table on (the display %s asked for by "
                     "-display does not answer)\n",
                     QuoteText(displayAsked).c_str());
    } else {
        std::fprintf(stderr,
                     "zandrel: no display to show the table on (DISPLAY is %s, WAYLAND_DISPLAY is "
                     "%s)\n",
                     Quoted(qgetenv("DISPLAY")).c_str(),
                     Quoted(qgetenv("WAYLAND_DISPLAY")).c_str());
    }
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

void HoldStartUpMessages(std::string display, std::string platform) {
    displayAsked = std::move(display);
    platformAsked = std::move(platform);
    startingUp = true;
    defaultHandler = qInstallMessageHandler(OnStartUpMessage);
}

void ReleaseStartUpMessages() {
    startingUp = false;
    qInstallMessageHandler(defaultHandler);
    for (const auto& [type, text] : heldMessages) {
        if (type == QtWarningMsg || type == QtCriticalMsg) qWarning("%s", qUtf8Printable(text));
    }
    heldMessages.clear();
}

}  // namespace zandrel
