// SPDX-License-Identifier: Apache-2.0
// How much of a publication the shell takes in at most, one file at a time. The shell reads
// and serves none larger, and `pubtool check` reads none larger, so that a huge file (a damaged
// copy, a sparse file, a device behind a link) costs neither of them more than this.
#pragma once

#include <cstdint>

namespace pubshell {

// The largest of the shell's own files read whole (settings, answer files, fonts): far above any
// a publication holds (an answer file of 10,000 questions is under a megabyte).
inline constexpr std::int64_t kLargestFileReadWhole = 64 * 1024 * 1024;

// The largest page or script the shell serves: each is read whole and given its conditional
// compilation and plug-in markup before the engine gets it. The era's pages are tens of kB, and a
// test page of 10,000 bare question forms is 1.2 MB. With a test page of 4 MiB of text the
// release `pubtool check` of the demo takes 4.5 s and 700 MiB in all its processes (0.7 s and
// 300 MiB without), with one of 16 MiB the page is not loaded in 10 s and they hold 1.4 GiB.
// Films, sounds and pictures stream and have no such bound.
inline constexpr std::int64_t kLargestPage = 4 * 1024 * 1024;

}  // namespace pubshell
