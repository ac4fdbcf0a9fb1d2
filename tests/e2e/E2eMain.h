// SPDX-License-Identifier: Apache-2.0
// main() of an end-to-end test program: the engine's settings, a home and a font
// configuration of the test's own, and the Qt application the shell runs in.
#pragma once

#include <QApplication>
#include <QTest>

namespace pubshell::e2e {

// A fresh home folder (so that what the program writes there can be seen), and fonts limited
// to DejaVu, so that a publication's own font renders only when the shell registers it.
void PrepareTestEnvironment();
// The home folder PrepareTestEnvironment made.
QString TestHome();

}  // namespace pubshell::e2e

#define PUBSHELL_E2E_MAIN(TestClass)                \
  int main(int argc, char** argv) {                 \
    pubshell::e2e::PrepareTestEnvironment();        \
    QApplication app(argc, argv);                   \
    QApplication::setQuitOnLastWindowClosed(false); \
    TestClass test;                                 \
    return QTest::qExec(&test, argc, argv);         \
  }
