// SPDX-License-Identifier: Apache-2.0
// Where a publication keeps its files, relative to the shell's folder and to a test page, in
// the form authors write them (Windows delimiters; NativeRelativePath turns them native).
#pragma once

#include <cstdint>
#include <string>

namespace pubshell {

inline constexpr char kSettingsFile[] = "main.ini";
inline constexpr char kStartPage[] = "interface\\index.htm";
inline constexpr char kFontFolder[] = "interface\\fonts\\";
inline constexpr char kAnswerExt[] = ".ts";
inline constexpr char kResultsPage[] = "..\\content\\test.htm";

inline constexpr std::int32_t kDefaultPassPercent = 50;
inline constexpr std::int32_t kDefaultTestMinutes = 60;
inline constexpr std::int32_t kDefaultFontCount = 0;

// The settings key of the i-th font: "Font" and i in decimal, no leading zeros.
inline std::string FontKey(std::int32_t i) {
  return "Font" + std::to_string(i);
}
// The font file named in the settings, joined as text to the font folder of dir, nothing tested.
std::string FontPath(const std::string& dir, const std::string& name);
std::string StartPagePath(const std::string& dir);

}  // namespace pubshell
