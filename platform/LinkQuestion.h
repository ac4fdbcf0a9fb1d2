// SPDX-License-Identifier: Apache-2.0
// The question the shell asks before an address leaves for the desktop's browser or mail
// program: the address as the reader reads it (its escapes decoded) but never as a page could
// dress it up. Characters that show nothing or move other text stay escaped, the site's name is
// shown whole (and in Latin letters too when it is not), and a very long address is cut after
// its site, saying how much is left out.
#pragma once

#include <QString>
#include <QUrl>

namespace pubshell {

// The characters of an address shown after its site's name (its path, query and fragment, or a
// mail address's recipients and fields); the rest is left out and counted.
inline constexpr int kShownAddressLength = 300;

// The whole text of the box: "Открыть в браузере адрес ...?" for the web, "Написать письмо по
// адресу ...?" for mail, and the site's name in Latin letters below when it is not.
QString LinkQuestion(const QUrl& address);

}  // namespace pubshell
