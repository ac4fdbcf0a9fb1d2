// SPDX-License-Identifier: Apache-2.0
// The one place where the program's 1251 text meets Qt's UTF-16 strings.
#pragma once

#include <QString>
#include <string>

namespace pubshell {

QString FromCp1251(const std::string& text);
// Characters that 1251 lacks become "?".
std::string ToCp1251(const QString& text);

// Paths are not text of the publication: they keep every character the file system allows,
// as its own bytes (UTF-8).
QString FromNativePath(const std::string& path);
std::string NativePath(const QString& path);

}  // namespace pubshell
