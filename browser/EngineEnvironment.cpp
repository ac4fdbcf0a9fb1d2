#include "EngineEnvironment.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>

namespace pubshell {

void PrepareApplication() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web view needs it
  // Nothing is written to disk, not even Qt's cache of compiled shaders.
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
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

}  // namespace pubshell
