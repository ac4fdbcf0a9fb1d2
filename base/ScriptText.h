// SPDX-License-Identifier: Apache-2.0
// The shell's own scripts as the pages are handed them: a document's scripts cost the engine by
// their bytes, run or not, and the layer's comments and indentation are a third of them.
#pragma once

#include <string>
#include <string_view>

namespace pubshell {

// script without its lines of comment alone (each left empty, so that the engine's line numbers
// still name the file's lines) and without every line's indentation. Only for scripts where no
// string or template literal runs over a line's end (ScriptTextTest checks the shell's own).
std::string WithoutCommentLines(std::string_view script);

}  // namespace pubshell
