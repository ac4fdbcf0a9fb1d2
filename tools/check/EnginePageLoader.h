// SPDX-License-Identifier: Apache-2.0
// Test pages loaded by the shell's own browser component, off screen, and read with the
// grading run's snapshot; the fonts tried with Qt's font database.
#pragma once

#include <QDeadlineTimer>
#include <QWidget>
#include <map>
#include <memory>

#include "tools/check/PageExercise.h"
#include "tools/check/PublicationCheck.h"
#include "tools/check/SettingsCheck.h"

namespace pubshell {
class WebEngineBrowser;
}

namespace pubshell::check {

class EnginePageLoader final : public IPageLoader {
 public:
  // dir: the publication's folder, native; pages load as the shell loads them.
  explicit EnginePageLoader(const std::string& dir);
  ~EnginePageLoader() override;
  DocumentSnapshot Load(const std::string& path) override;
  DocumentSnapshot LoadInFrame(const std::string& framesetPage, const std::string& frame,
                               const std::string& path) override;
  std::vector<ScriptError> ScriptErrors() const override { return errors_; }
  std::vector<std::string> Dialogs() const override { return dialogs_; }
  std::vector<IeGap> IeGaps() const override { return exercise_->Gaps(); }
  std::vector<std::string> FilesRunningWithoutIeLayer(const std::string& path) override;
  LoadEnd LastLoad() const override { return lastLoad_; }

 private:
  // Loads path as the top page; false when it did not finish by the deadline.
  bool LoadTop(const std::string& path, const QDeadlineTimer& deadline);
  // Waits until frame's document is path's and has loaded; false when it did not by the deadline.
  bool WaitForFrame(const std::string& frame, const std::string& path, const QDeadlineTimer& deadline);
  // The grading run's snapshot of what is shown, once the page's load handlers have run.
  DocumentSnapshot Snapshot();
  // A test page's controls clicked as its reader would (PageExercise), in frame ('' the top).
  void Exercise(const std::string& path, const QString& frame);
  // Frees the check from a page that did not finish, as the shell frees itself from a stuck
  // page: its process is ended, and the next load brings a new one.
  DocumentSnapshot GiveUp(LoadEnd end);

  QWidget host_;  // shown to the engine, never on the screen
  std::unique_ptr<WebEngineBrowser> browser_;
  std::vector<ScriptError> errors_;
  std::vector<std::string> dialogs_;
  std::unique_ptr<PageExercise> exercise_;
  std::map<std::string, std::string> formsAfterClicks_;  // a test page's, by its path
  LoadEnd lastLoad_ = LoadEnd::kFinished;
};

class QtFontProbe final : public IFontProbe {
 public:
  bool Loads(const std::string& path) override;
};

}  // namespace pubshell::check
