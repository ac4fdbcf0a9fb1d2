// The one place where the program's 1251 text meets Qt's UTF-16 strings.
#pragma once

#include <QString>
#include <QUrl>
#include <string>

namespace pubshell {

QString FromCp1251(const std::string& text);
// Characters that 1251 lacks become "?".
std::string ToCp1251(const QString& text);

// A page's address as the shell sees it: a local file as its native path, anything else as
// the address text.
std::string AddressForShell(const QUrl& url);
// The shell's native path or address as a URL for the engine.
QUrl UrlFromShell(const std::string& address);

}  // namespace pubshell
