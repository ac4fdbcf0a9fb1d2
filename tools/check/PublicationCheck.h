// SPDX-License-Identifier: Apache-2.0
// The whole check of a publication: settings, fonts, the start page and every test page,
// each loaded by the engine the shell uses.
#pragma once

#include <string>
#include <vector>

#include "cipher/CipherCore.h"
#include "grading/DocumentSnapshot.h"
#include "tools/check/CheckReport.h"
#include "tools/check/IeGapCheck.h"
#include "tools/check/MediaCheck.h"
#include "tools/check/SettingsCheck.h"

namespace pubshell::check {

// A page gets this long to finish loading, its frames and load handlers included; one that has
// not is given up (its process ended, as the shell frees itself from a stuck page), reported,
// and the check goes on with the next. Reading a loaded page's forms takes at most the shell's
// own 5 s more (WebEngineBrowser::ReadDocument).
inline constexpr int kPageLoadSeconds = 10;

// How the last load ended.
enum class LoadEnd {
  kFinished,
  kUnfinished,           // the page did not finish within kPageLoadSeconds
  kStartPageUnfinished,  // the start page, in whose frame the page was to open, did not
};

struct ScriptError {
  std::string file;  // native path of the page or script, or the address the engine gave
  int line = 0;
  std::string message;
  std::string when;  // what the reader did ("when the reader clicks <button id="hint">"); empty: the load
};

// Loads a page as the shell's browser shows it and takes the grading run's snapshot of it.
class IPageLoader {
 public:
  virtual ~IPageLoader() = default;
  virtual DocumentSnapshot Load(const std::string& path) = 0;
  // Loads framesetPage, then path into its frame of that name, and takes the snapshot of the
  // whole, as the shell reads a test shown in the start page's frame.
  virtual DocumentSnapshot LoadInFrame(const std::string& framesetPage, const std::string& frame,
                                       const std::string& path) {
    (void)framesetPage;
    (void)frame;
    return Load(path);
  }
  // The errors the page's scripts (and its frames') raised while it loaded, for the last Load.
  virtual std::vector<ScriptError> ScriptErrors() const { return {}; }
  // The texts of the boxes (alert, confirm, prompt) the page asked for meanwhile, answered at
  // once, as with Cancel.
  virtual std::vector<std::string> Dialogs() const { return {}; }
  // The members of IE 6 that the last loaded page touched and nothing here gives.
  virtual std::vector<IeGap> IeGaps() const { return {}; }
  // Loads the test page path again as a standard browser shows it (without the IE layer) and
  // clicks its controls as after its last load: the files (the page and its scripts) when it
  // raised no error and its forms then held what they held with the layer; empty otherwise.
  virtual std::vector<std::string> FilesRunningWithoutIeLayer(const std::string& path) {
    (void)path;
    return {};
  }
  // How the last Load or LoadInFrame ended; a snapshot of a page that did not finish holds no forms.
  virtual LoadEnd LastLoad() const { return LoadEnd::kFinished; }
};

// The pages (.htm, .html, or no extension) under dir whose file name makes them test pages for
// the shell, in any letter case (a page linked as tst1.htm may be TST1.HTM on the disk), that
// the shell would serve (ServedFiles.h), sorted by path.
std::vector<std::string> FindTestPages(const std::string& dir);

// dir: the publication's folder, native, ending in the separator; decimalSeparator: this
// machine's, as a reader's machine like it would read the weights.
CheckReport CheckPublication(const std::string& dir, IPageLoader& pages, IFontProbe& fonts,
                             IMediaProbe& media, const TripleDesKey& key, char decimalSeparator);

}  // namespace pubshell::check
