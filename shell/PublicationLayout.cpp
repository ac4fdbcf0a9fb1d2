// SPDX-License-Identifier: Apache-2.0
#include "shell/PublicationLayout.h"

#include "shell/PathRules.h"

namespace pubshell {

std::string FontPath(const std::string& dir, const std::string& name) {
  return dir + NativeRelativePath(kFontFolder) + NativeRelativePath(name);
}

std::string StartPagePath(const std::string& dir) {
  return dir + NativeRelativePath(kStartPage);
}

}  // namespace pubshell
