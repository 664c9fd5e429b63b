// The contact links of the About box: the maker's web page and a new e-mail to the author.
// Each link is handed as a URL to a link opener; the program's opener asks the desktop to open
// it with the user's browser or mail program, and tests pass a recorder instead. No command line
// is ever built from the addresses.
#pragma once

#include <QString>

#include <functional>

namespace zandrel::ModEmail {

// Opens a URL with the user's programs; false when that failed.
using LinkOpener = std::function<bool(const QString& url)>;

// The opener of the program: QDesktopServices::openUrl.
LinkOpener DesktopOpener();

// The maker's web page: the environment variable ZANDREL_WEB_URL when it holds an http or https
// address, otherwise https://zandrel.example.org/.
QString WebPageUrl();
// The author's e-mail address: ZANDREL_AUTHOR_EMAIL when it holds a plain address, otherwise
// author@zandrel.example.org.
QString AuthorEmail();

// Opens the web page. A failure changes nothing; the first one is logged.
void OpenWebPage(const LinkOpener& open);
// Opens a new mail to the author ("mailto:" and the address) and returns whether the opener
// managed it. A failure changes nothing; the first one is logged.
bool EmailAuthor(const LinkOpener& open);

}  // namespace zandrel::ModEmail
