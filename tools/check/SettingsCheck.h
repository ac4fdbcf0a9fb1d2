// SPDX-License-Identifier: Apache-2.0
// The settings and fonts of a publication, read as the shell reads them at start-up.
#pragma once

#include <string>

#include "tools/check/CheckReport.h"

namespace pubshell::check {

// Whether the system can load a file as a font.
class IFontProbe {
 public:
  virtual ~IFontProbe() = default;
  virtual bool Loads(const std::string& path) = 0;
};

// dir: the publication's folder, native, ending in the separator.
void CheckSettings(const std::string& dir, IFontProbe& fonts, CheckReport& report);
void CheckStartPage(const std::string& dir, CheckReport& report);

}  // namespace pubshell::check
