// SPDX-License-Identifier: Apache-2.0
// Test pages loaded by the shell's own browser component, off screen, and read with the
// grading run's snapshot; the fonts tried with Qt's font database.
#pragma once

#include <QWidget>
#include <memory>

#include "PublicationCheck.h"
#include "SettingsCheck.h"

namespace pubshell {
class WebEngineBrowser;
}

namespace pubshell::check {

class EnginePageLoader final : public IPageLoader {
 public:
  // dir: the publication's folder, native; pages load as the shell loads them.
  explicit EnginePageLoader(const std::string& dir);
  ~EnginePageLoader() override;
  TDocumentSnapshot Load(const std::string& path) override;
  std::vector<TScriptError> ScriptErrors() const override { return errors_; }

 private:
  QWidget host_;  // never shown
  std::unique_ptr<WebEngineBrowser> browser_;
  std::vector<TScriptError> errors_;
};

class QtFontProbe final : public IFontProbe {
 public:
  bool Loads(const std::string& path) override;
};

}  // namespace pubshell::check
