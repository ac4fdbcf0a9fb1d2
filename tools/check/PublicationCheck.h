// The whole check of a publication: settings, fonts, the start page and every test page,
// each loaded by the engine the shell uses.
#pragma once

#include <string>
#include <vector>

#include "CheckReport.h"
#include "CipherCore.h"
#include "DocumentSnapshot.h"
#include "SettingsCheck.h"

namespace pubshell::check {

// Loads a page as the shell's browser shows it and takes the grading run's snapshot of it.
class IPageLoader {
 public:
  virtual ~IPageLoader() = default;
  virtual TDocumentSnapshot Load(const std::string& path) = 0;
};

// The pages (.htm, .html) under dir whose file name makes them test pages for the shell,
// sorted by path.
std::vector<std::string> FindTestPages(const std::string& dir);

// dir: the publication's folder, native, ending in the separator.
TCheckReport CheckPublication(const std::string& dir, IPageLoader& pages, IFontProbe& fonts,
                              const TTripleDesKey& key);

}  // namespace pubshell::check
