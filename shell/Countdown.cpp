// SPDX-License-Identifier: Apache-2.0
// The test clock: started by a finished navigation to a test page, counted down by the
// one-second timer, and at the end the results page and the time-out message.
#include "shell/ErrorDisplay.h"
#include "shell/ShellTexts.h"
#include "shell/Unit1.h"

namespace pubshell {

std::string ClockText(std::int32_t minutes, std::int32_t seconds) {
  return std::to_string(minutes) + (seconds <= 9 ? ":0" : ":") + std::to_string(seconds);
}

void TForm1::ShowClock(std::int32_t minutes, std::int32_t seconds) {
  STClock.SetCaption(ClockText(minutes, seconds));
}

void TForm1::StopTestTimer() {
  TestTime.SetEnabled(false);
  STClock.SetVisible(false);
  MinutesLeft = TestMinutes;
  SecondsLeft = 0;
  ShowClock(MinutesLeft, SecondsLeft);
}

void TForm1::WBNavigateComplete2(const std::string& url) {
  WithProgramErrorDisplay(FPlatform, [&] {
    TFileNameGen& tracker = Tracker();
    tracker.NoteUrl(url);
    if (TestMinutes > 0 && tracker.IsTestPage(url)) {
      STClock.SetVisible(true);
      TestTime.SetEnabled(true);
    }
  });
}

void TForm1::TestTimeTimer() {
  if (SecondsLeft > 0) {
    --SecondsLeft;
  } else if (MinutesLeft > 0) {
    SecondsLeft = 59;
    --MinutesLeft;
  } else {
    // Disabled before any box opens, so a tick never runs twice at once.
    TestTime.SetEnabled(false);
    STClock.SetVisible(false);
    WB.ReadDocument(
        [this](DocumentSnapshot snapshot) { RunHandler(FPlatform, [&] { TimeOut(std::move(snapshot)); }); });
    return;
  }
  ShowClock(MinutesLeft, SecondsLeft);
}

// The rest of the time-out, once the document has been read.
void TForm1::TimeOut(DocumentSnapshot snapshot) {
  SnapshotDocument document(std::move(snapshot));
  WithProgramErrorDisplay(FPlatform, [&] {
    if (document.FramesLength() > 0) {
      WB.Navigate(Tracker().ResultsPageName(), 0, "m");
    } else {
      WB.Navigate(Tracker().ResultsPageName());
    }
  });
  FPlatform.ShowMessage(kTimeIsUp);
  ShowClock(MinutesLeft, SecondsLeft);
}

}  // namespace pubshell
