// SPDX-License-Identifier: Apache-2.0
// Helpers shared by the unit tests: hex text, the data files of known-answer vectors, and a
// seeded random generator whose seed is printed so that a failure can be replayed.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace pubshell::test {

std::string FromHex(const std::string& hex);
std::string ToHex(const std::string& bytes);

// The rows of a data file, by section ("[name]" lines); "#" lines are comments. Each row is
// split at blanks.
std::map<std::string, std::vector<std::vector<std::string>>> ReadSections(const std::string& fileName);

// Decodes \n, \r, \t, \\ and \xNN in a text taken from a data file.
std::string Unescape(const std::string& text);

// A generator seeded from PUBSHELL_TEST_SEED if set, else from the clock; the seed is printed.
std::mt19937_64 SeededGenerator();
std::string RandomBytes(std::mt19937_64& generator, std::size_t count);

}  // namespace pubshell::test
