// SPDX-License-Identifier: Apache-2.0
#include "browser/PageTransforms.h"

#include <string>

#include "browser/SchemeReplies.h"
#include "browser/ShellAddresses.h"
#include "browser/VbscriptRuntime.h"
#include "pages/ConditionalCompilation.h"
#include "pages/MediaMarkup.h"

namespace pubshell {

namespace {

// What the shell's players put before the first of their elements in a page.
const MediaPlayerScripts& PlayerScripts() {
  static const MediaPlayerScripts scripts{
      std::string("<script src=\"") + kFlashPlayerScript + "\"></script>",
      std::string("<script src=\"") + kMediaPlayerScript + "\"></script>"};
  return scripts;
}

}  // namespace

QByteArray PageMarkup(const QByteArray& text) {
  QByteArray page =
      UsesConditionalCompilation(View(text)) ? Bytes(CompileConditionalsInPage(View(text))) : text;
  if (auto rewritten = RewritePluginMarkup(View(page), PlayerScripts())) page = Bytes(*rewritten);
  return PageWithVbscriptCompiled(page);
}

QByteArray ServedText(const QByteArray& type, const QByteArray& text) {
  if (type.startsWith("text/html")) return PageMarkup(text);
  if (!UsesConditionalCompilation(View(text))) return text;
  return Bytes(CompileConditionals(View(text)));
}

}  // namespace pubshell
