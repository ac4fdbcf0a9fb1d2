// SPDX-License-Identifier: Apache-2.0
// The five reserved addresses (ReservedAddresses.h) through which pages drive the shell, and
// the publication's documents handed to the desktop. The notification only
// cancels and returns; the command's work runs from the event loop right after, because the
// web engine must not be re-entered from inside its own notification.
#include <filesystem>

#include "shell/DocumentTypes.h"
#include "shell/ErrorDisplay.h"
#include "shell/PathRules.h"
#include "shell/ReservedAddresses.h"
#include "shell/ShellTexts.h"
#include "shell/Unit1.h"

namespace pubshell {

void TForm1::WBBeforeNavigate2(const std::string& url, std::int32_t flags, bool& cancel) {
  if (url == kExitAddress) {
    cancel = true;
    // In a page's second window, exit closes that window and the reader is back in the first.
    PostWork([this] { FPlatform.CloseActiveWindow(); });
  } else if (url == kBackAddress) {
    cancel = true;
    if (TestTime.Enabled()) StopTestTimer();
    PostWork([this] { WB.GoBack(); });
  } else if (url == kFlashInstallerAddress || url == kCodecInstallerAddress) {
    // The Windows installers beside the pages can do nothing here: the Flash player and the
    // codecs are built into the program, and the reader is told so; the window stays.
    cancel = true;
    const char* said = url == kFlashInstallerAddress ? kFlashBuiltIn : kCodecsBuiltIn;
    PostWork([this, said] { FPlatform.ShowMessage(said); });
  } else if (url == kResultAddress) {
    cancel = true;
    GradingRun(flags);
  } else if (IsHandedOverDocument(url) && !ExeDir.empty() && url.compare(0, ExeDir.size(), ExeDir) == 0) {
    // A document of the publication that the browser cannot show goes to the desktop's
    // opener; documents from anywhere else are left to the browser, which refuses them.
    cancel = true;
    PostWork([this, url] { OpenPublicationDocument(url); });
  }
}

void TForm1::OpenPublicationDocument(const std::string& path) {
  // Only the publication's own documents leave the shell: the file itself inside its folder,
  // with every link resolved, and nothing that can run, by the file's content or its own name
  // (the link's name says nothing of what the opener would do with the file).
  // The opener gets the file by its real path, so that what was checked is what it opens.
  const PublicationFiles inside(ExeDir, LinkRule::kStayInside);
  const auto found = inside.Find(path);
  std::error_code error;
  const std::string real = found ? std::filesystem::canonical(*found, error).string() : std::string();
  if (!found || error) {
    const bool elsewhere = Files && Files->Find(path);
    FPlatform.ShowErrorBox(elsewhere ? kDocumentOutside : kDocumentNotFound);
    return;
  }
  switch (RefusalOfDocument(real)) {
    case DocumentRefusal::kNotAFile:
      FPlatform.ShowErrorBox(kDocumentNotFound);
      return;
    case DocumentRefusal::kMarkedExecutable:
      FPlatform.ShowErrorBox(kDocumentIsProgram);
      return;
    case DocumentRefusal::kRuns:
      FPlatform.ShowErrorBox(kDocumentRuns);
      return;
    case DocumentRefusal::kNone:
      break;
  }
  if (FPlatform.IsRunnableType(real)) {
    FPlatform.ShowErrorBox(kDocumentRuns);
    return;
  }
  FPlatform.OpenWithDesktop(real, [this] { FPlatform.ShowErrorBox(kNoProgramForDocument); });
}

void TForm1::PrepareCommands() {
  // The grade link's page is read as the reader clicks it, not after a second trip into a page
  // that is still busy with the click: the same document, sooner.
  WB.SnapshotOnClick(kResultAddress);
}

void TForm1::PostWork(std::function<void()> work) {
  FPlatform.Post([this, work = std::move(work)] { RunHandler(FPlatform, work); });
}

}  // namespace pubshell
