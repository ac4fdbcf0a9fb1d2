// SPDX-License-Identifier: Apache-2.0
// The outer layer of an answer file: 8-bit text lines whose contents, joined with nothing
// between them, form the Base64 text of the enciphered answers.
#pragma once

#include <string>
#include <string_view>

namespace pubshell {

// Joins the lines of a text file's bytes: a line ends at LF or CR LF, a CR not followed by LF
// is dropped, and a byte 26 (Ctrl-Z) ends the data.
std::string JoinAnswerFileLines(std::string_view fileBytes);
// The same, in the caller's buffer, for files too large to hold twice.
void JoinAnswerFileLinesInPlace(std::string& bytes);

}  // namespace pubshell
