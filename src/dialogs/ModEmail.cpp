/*
 * Opens the game's web page and a mail to its author through a replaceable opener. Each address
 * comes from an environment variable when it passes a check, and from a built-in default
 * otherwise. Each link keeps its own flag, so only its first failure is logged.
 */
#include "dialogs/ModEmail.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>
#include <QtGlobal>

namespace zandrel::ModEmail {

namespace {

const char kDefaultWebUrl[] = "https://zandrel.example.org/";
const char kDefaultAuthorEmail[] = "author@zandrel.example.org";

// Opens `url`; the first failure of each link is logged, later ones stay quiet.
bool Open(const LinkOpener& open, const QString& url, bool& failureLogged) {
    // An empty opener counts as a failure, so callers may pass none and get false.
    const bool opened = open && open(url);
    if (!opened && !failureLogged) {
        failureLogged = true;
        qWarning("Could not open %s", qUtf8Printable(url));
    }
    return opened;
}

}  // namespace

LinkOpener DesktopOpener() {
    return [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); };
}

QString WebPageUrl() {
    const QString value = qEnvironmentVariable("ZANDREL_WEB_URL").trimmed();
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only an http or https address with a host is taken; anything else, empty included, gives the
    // default.
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        !url.host().isEmpty())
        return value;
    return QString::fromLatin1(kDefaultWebUrl);
}

QString AuthorEmail() {
    const QString value = qEnvironmentVariable("ZANDREL_AUTHOR_EMAIL").trimmed();
    // A bare address only: no blanks, no second '@', no query that could add recipients or text.
    static const QRegularExpression address(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    if (address.match(value).hasMatch()) return value;
    return QString::fromLatin1(kDefaultAuthorEmail);
}

void OpenWebPage(const LinkOpener& open) {
    // Static, so the web page's failures are logged once per run, across every call.
    static bool failureLogged = false;
    Open(open, WebPageUrl(), failureLogged);
}

bool EmailAuthor(const LinkOpener& open) {
    static bool failureLogged = false;
    return Open(open, QStringLiteral("mailto:") + AuthorEmail(), failureLogged);
}

}  // namespace zandrel::ModEmail
