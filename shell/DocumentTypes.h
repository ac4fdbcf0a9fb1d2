// SPDX-License-Identifier: Apache-2.0
// Documents a publication may carry that the web engine does not show itself (office files,
// archives, older video): a link to one hands the file to the desktop's opener. Only the types
// listed, never programs, scripts or desktop entries, whatever their name says.
#pragma once

#include <string>
#include <string_view>

namespace pubshell {

// The path's extension (after its last "/" or "\") is one of the listed document types, in
// any letter case.
bool IsHandedOverDocument(std::string_view path);

// The file has an execute bit: a program whatever its name, never handed over.
bool IsMarkedExecutable(const std::string& path);

}  // namespace pubshell
