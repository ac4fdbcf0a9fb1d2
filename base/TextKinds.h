// SPDX-License-Identifier: Apache-2.0
// What a std::string holds where it crosses layers. The bytes are the same; the name says which
// conversion, if any, a caller owes them.
#pragma once

#include <string>

namespace pubshell {

// A path of the file system: its own bytes (UTF-8 on this platform), never converted
// (QtText.h's NativePath and FromNativePath carry it across to Qt).
using FilePath = std::string;
// Text in Windows-1251, as publications write it: settings, messages, page values.
using Cp1251Text = std::string;
// What a navigation names: a native path for a file of the publication, else the address as
// 1251 text.
using Address = std::string;

}  // namespace pubshell
