// SPDX-License-Identifier: Apache-2.0
// File names compared as a case-blind Windows file system compares them: letters of either
// case are the same letter. Names are native (UTF-8) bytes.
#pragma once

#include <string>
#include <string_view>

namespace pubshell {

// The name with every letter in its lower-case form: ASCII, the Latin letters of Latin-1 and
// Latin Extended-A, Greek and Cyrillic (every letter of Windows-1251 among them). Bytes that
// are not valid UTF-8 are kept as they are.
std::string FoldName(std::string_view utf8);

}  // namespace pubshell
