// SPDX-License-Identifier: Apache-2.0
// Start-up, settings, fonts and shutdown.
#include "shell/Unit1.h"

#include "shell/IniFile.h"
#include "shell/PathRules.h"
#include "shell/PublicationLayout.h"
#include "shell/ShellTexts.h"

namespace pubshell {
namespace {

IniFile OpenSettings(IPlatform& platform, const std::string& path) {
  if (!platform.FileExists(path)) return IniFile("");
  try {
    return IniFile(platform.ReadFile(path));
  } catch (const EInputOutputError&) {
    return IniFile("");  // an unreadable file is as good as none: the defaults apply
  }
}

}  // namespace

TForm1::TForm1(IWebBrowser& wb, IStaticText& stClock, ITimer& testTime, IPlatform& platform,
               std::string passphrase)
    : WB(wb), STClock(stClock), TestTime(testTime), FPlatform(platform), FPassphrase(std::move(passphrase)) {}

void TForm1::FormCreate() {
  ExeDir = FolderPart(FPlatform.ExecutablePath());
  // The shell's own files; the pages' are the browser's business.
  Files = std::make_unique<PublicationFiles>(ExeDir, LinkRule::kMayLeave);
  LoadSettings(ExeDir);
  MinutesLeft = TestMinutes;
  SecondsLeft = 0;
  ShowClock(MinutesLeft, SecondsLeft);
  TestPages = std::make_unique<TFileNameGen>(ExeDir, kAnswerExt, NativeRelativePath(kResultsPage));
  FPlatform.ShowMaximized();
  AnswerKey = AnswerKeyFromPassphrase(FPassphrase);
  PrepareCommands();
  WB.Navigate(StartPagePath(ExeDir));
}

void TForm1::LoadSettings(const std::string& dir) {
  const IniFile ini = OpenSettings(FPlatform, Resolved(dir + kSettingsFile));
  FPlatform.SetApplicationTitle(ini.ReadString("Main", "Title", kDefaultTitle));
  PassPercent = ini.ReadInteger("Test", "Proc", kDefaultPassPercent);
  TestMinutes = ini.ReadInteger("Test", "Time", kDefaultTestMinutes);
  FontCount = ini.ReadInteger("Font", "Num", kDefaultFontCount);
  for (std::int32_t i = 1; i <= FontCount; ++i) {
    // Only a regular file the resolver finds is given to the font database: a name that leads
    // to nothing, or to a pipe or a device, would otherwise be opened as it stands.
    const auto font = Files->Find(FontPath(dir, ini.ReadString("Font", FontKey(i), "")));
    if (!font || !FPlatform.AddFont(*font)) throw EProgException(kFontsMessage, 110);
  }
  FPlatform.BroadcastFontChange();
}

void TForm1::FormClose() {
  // The names are read anew: what the file says now is what is removed.
  const IniFile ini = OpenSettings(FPlatform, Resolved(ExeDir + kSettingsFile));
  for (std::int32_t i = 1; i <= FontCount; ++i) {
    try {
      FPlatform.RemoveFont(Resolved(FontPath(ExeDir, ini.ReadString("Font", FontKey(i), ""))));
    } catch (const std::exception&) {
      // Removal failures are ignored.
    }
  }
  FPlatform.BroadcastFontChange();
  TestPages.reset();
}

std::string TForm1::Resolved(const std::string& path) const {
  if (!Files) return path;
  auto found = Files->Find(path);
  return found ? std::move(*found) : path;
}

TFileNameGen& TForm1::Tracker() const {
  // Only a start-up that failed before creating the tracker leaves it missing.
  if (!TestPages) throw Exception("The shell did not finish starting");
  return *TestPages;
}

}  // namespace pubshell
