// SPDX-License-Identifier: Apache-2.0
#include "tools/check/SettingsCheck.h"

#include <cstdint>
#include <filesystem>
#include <limits>

#include "base/Cp1251.h"
#include "shell/IniFile.h"
#include "shell/PathRules.h"
#include "shell/PublicationFiles.h"
#include "shell/PublicationLayout.h"
#include "shell/ReadLimits.h"
#include "shell/ShellTexts.h"
#include "tools/check/ServedFiles.h"

namespace pubshell::check {

namespace {

// An integer setting as the shell reads it, with a warning when a value is there but is no
// number (the shell then takes the default without a word).
std::int32_t ReadSetting(const IniFile& ini, const char* section, const char* key, std::int32_t fallback,
                         CheckReport& report) {
  constexpr char kAbsent[] = "\x01";
  const std::string text = ini.ReadString(section, key, kAbsent);
  const bool converts = ini.ReadInteger(section, key, std::numeric_limits<std::int32_t>::min()) ==
                        ini.ReadInteger(section, key, std::numeric_limits<std::int32_t>::max());
  if (text != kAbsent && !converts) {
    report.Warning("", 0,
                   std::string("main.ini [") + section + "] " + key + "=" + Cp1251ToUtf8(text) +
                       " is not a number: the shell takes the default " + std::to_string(fallback));
  }
  return ini.ReadInteger(section, key, fallback);
}

void WarnOtherCase(const PublicationFiles& files, const std::string& written, const std::string& real,
                   CheckReport& report) {
  report.Warning("", 0,
                 written + " is found only as " + files.RelativeToRoot(real).value_or(real) +
                     " (another letter case): the shell finds it, a case-sensitive copy may not");
}

std::string FontsError() {
  return "the shell stops its start-up with \"" + Cp1251ToUtf8(kFontsMessage) + ".\"";
}

}  // namespace

void CheckSettings(const std::string& dir, IFontProbe& fonts, CheckReport& report) {
  SettingsReport& settings = report.settings;
  const PublicationFiles files(dir, LinkRule::kMayLeave);  // read by the shell, as it reads them
  const auto found = files.Locate(kSettingsFile);
  const std::string path = found ? found->path : dir + kSettingsFile;
  settings.fileFound = found.has_value();
  if (found && !found->exactCase) WarnOtherCase(files, kSettingsFile, found->path, report);
  std::string contents;
  if (settings.fileFound) {
    try {
      contents = ReadBounded(path, kLargestFileReadWhole);
    } catch (const std::exception& error) {
      report.Warning("", 0,
                     std::string("main.ini cannot be read (") + error.what() + "): the defaults apply");
    }
  } else {
    report.Warning("", 0, "no main.ini: the defaults apply");
  }
  const IniFile ini(contents);
  settings.title = Cp1251ToUtf8(ini.ReadString("Main", "Title", kDefaultTitle));
  settings.passPercent = ReadSetting(ini, "Test", "Proc", kDefaultPassPercent, report);
  settings.testMinutes = ReadSetting(ini, "Test", "Time", kDefaultTestMinutes, report);
  settings.fontCount = ReadSetting(ini, "Font", "Num", kDefaultFontCount, report);
  if (settings.passPercent > 100) {
    report.Warning(
        "", 0, "main.ini [Test] Proc=" + std::to_string(settings.passPercent) + ": no test can be passed");
  }
  if (settings.testMinutes <= 0)
    report.Warning("", 0, "main.ini [Test] Time is 0 or less: tests are not timed");

  // The shell registers the fonts in order and stops at the first that fails.
  for (std::int32_t i = 1; i <= settings.fontCount; ++i) {
    FontReport font{FontKey(i), Cp1251ToUtf8(ini.ReadString("Font", FontKey(i), "")), false};
    const std::string written = FontPath(dir, font.name);
    const auto fontFile = font.name.empty() ? std::nullopt : files.Locate(written);
    const std::string fontPath = fontFile ? fontFile->path : written;
    std::string problem;
    if (font.name.empty()) {
      problem = "is empty or missing";
    } else if (!fontFile) {
      problem = "names a file that does not exist in any letter case: " + fontPath;
    } else if (!(font.loads = fonts.Loads(fontPath))) {
      problem = "is not a font the system can load: " + fontPath;
    }
    if (fontFile && !fontFile->exactCase && problem.empty())
      WarnOtherCase(files, files.RelativeToRoot(written).value_or(written), fontFile->path, report);
    settings.fonts.push_back(font);
    if (!problem.empty()) {
      report.Error("", 0, "main.ini [Font] " + font.key + " " + problem + ": " + FontsError());
      return;
    }
  }
}

void CheckStartPage(const std::string& dir, CheckReport& report) {
  const PublicationFiles files(dir);
  const auto found = files.Locate(StartPagePath(dir));
  // One that is there but not served is reported with the files the shell does not serve.
  if (!found && RefusalOf(files, StartPagePath(dir)) == Refusal::kMissing) {
    report.Error("", 0,
                 "no start page " + StartPagePath(dir) +
                     " in any letter case: the reader sees the engine's error page (the file is not found), "
                     "not the publication");
  } else if (!found->exactCase) {
    WarnOtherCase(files, NativeRelativePath(kStartPage), found->path, report);
  }
}

}  // namespace pubshell::check
