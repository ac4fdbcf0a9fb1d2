// SPDX-License-Identifier: Apache-2.0
// Test pages as the shell knows them: by the address a link gives, not by the file on the disk.
// The check finds test pages by their file names in any letter case; the shell's tracker
// (shell/TFileNameGen) goes by the address it is told, in which "tst" must stand in lower
// case. A link that names a test page otherwise opens it as an ordinary page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pubshell::check {

// A page (.htm, .html, or no extension) whose file name begins with "tst" in any letter case:
// what the check takes for a test page.
bool IsTestPageFile(const std::string& path);

// The address inside the publication ("/" between folders) that a link written in a page of
// pageFolder gives, as the engine resolves it: "\" read as "/", "." and ".." resolved, a link
// beginning with "/" or "\" taken from the publication's folder. link is decoded, UTF-8.
std::string LinkedAddress(std::string_view pageFolder, std::string_view link);

// The shell's treatment of a test page opened at address (inside the publication; where a reader
// keeps the publication is not known): timed when its file name begins with "tst", graded when
// the tracker remembers it, that is when "tst" stands anywhere in the address.
struct TestPageTreatment {
  bool timed = false;
  bool graded = false;
};
TestPageTreatment TreatmentOf(const std::string& address);

// What the author is told of a link, written as shown, that opens a test page at address; nullopt
// when the shell times and grades the page so opened.
std::optional<std::string> TestPageLinkProblem(const std::string& shown, const std::string& address);

}  // namespace pubshell::check
