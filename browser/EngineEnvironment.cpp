#include "EngineEnvironment.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>
#include <string_view>

#include "PublicationScheme.h"

namespace pubshell {

void PrepareApplication() {
  RegisterPublicationScheme();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web view needs it
  // Nothing is written to disk, not even Qt's cache of compiled shaders.
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  // No one attaches a debugger to a reader's pages from outside.
  unsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
  // Screen readers see the pages, not only the window: Qt's engine on Linux hands the page's
  // accessibility tree to the desktop only when allowed to. It builds the tree only while an
  // assistive technology listens, so without one this costs nothing.
  setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 0);
  // The engine's sandbox cannot run as root; readers are not root and keep it.
  if (geteuid() != 0) return;
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  std::string flags =
      std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") ? std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") : "";
  if (flags.find("--disable-gpu") == std::string::npos) {
    flags += flags.empty() ? "--disable-gpu" : " --disable-gpu";
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
  }
}

std::vector<char*> WithoutRemoteDebugging(int argc, char** argv) {
  std::vector<char*> kept;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind("--remote-debugging", 0) == 0 || arg.rfind("--remote-allow-origins", 0) == 0) continue;
    kept.push_back(argv[i]);
  }
  kept.push_back(nullptr);
  return kept;
}

}  // namespace pubshell
