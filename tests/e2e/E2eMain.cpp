// SPDX-License-Identifier: Apache-2.0
#include "tests/e2e/E2eMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/ShellProgram.h"

namespace pubshell::e2e {

namespace {
QTemporaryDir* testRoot = nullptr;
}

QString TestHome() {
  return testRoot->path() + QStringLiteral("/home");
}

void PrepareTestEnvironment() {
  // Set as an outside program might; the shell must not open the engine to a debugger.
  setenv("QTWEBENGINE_REMOTE_DEBUGGING", "9222", 1);
  PrepareApplication(0, nullptr);
  // Kept until the process ends, and removed then.
  testRoot = new QTemporaryDir();
  std::atexit([] {
    delete testRoot;
    testRoot = nullptr;
  });
  QDir().mkpath(TestHome());
  QDir().mkpath(testRoot->path() + QStringLiteral("/runtime"));
  QFile::setPermissions(testRoot->path() + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString config = testRoot->path() + QStringLiteral("/fonts.conf");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(config));
  file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                            "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                            "<cachedir>%1/fontcache</cachedir></fontconfig>\n")
                 .arg(testRoot->path())
                 .toUtf8());
  file.close();
  setenv("FONTCONFIG_FILE", config.toLocal8Bit().constData(), 1);
  setenv("HOME", TestHome().toLocal8Bit().constData(), 1);
  setenv("XDG_RUNTIME_DIR", (testRoot->path() + QStringLiteral("/runtime")).toLocal8Bit().constData(), 1);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_CACHE_HOME");
  unsetenv("XDG_DATA_HOME");
}

}  // namespace pubshell::e2e
