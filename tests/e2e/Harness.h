// SPDX-License-Identifier: Apache-2.0
// What the end-to-end tests share: a publication folder made from a fixture, boxes read and
// dismissed as a reader would, and a driver that clicks and types into the real engine's pages.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <vector>

#include "app/ShellProgram.h"

class QWebEnginePage;

namespace pubshell::e2e {

// A publication in a folder of its own, copied from tests/fixtures/<name>. The fixtures are
// kept in UTF-8; pages and main.ini are written in 1251, as authors make them.
class Publication {
 public:
  // folder: a folder of that name inside the temporary one holds the publication.
  explicit Publication(const QString& fixture = QStringLiteral("pub"), const QString& folder = {});
  QString Dir() const { return dir_.path() + u'/' + (folder_.isEmpty() ? QString() : folder_ + u'/'); }
  // The program's file beside the publication; the shell takes its folder from it.
  QString ExecutablePath() const { return Dir() + QStringLiteral("pubshell"); }
  // Writes text (UTF-8 here) to a file of the publication in 1251.
  void Write(const QString& relativePath, const QString& text) const;
  void WriteIni(const QString& text) const { Write(QStringLiteral("main.ini"), text); }
  void WriteBytes(const QString& relativePath, const QByteArray& bytes) const;
  // The answer file of lines, made with the shell's built-in key (or another passphrase's).
  void WriteAnswers(const QString& relativePath, const QStringList& lines,
                    const QString& passphrase = {}) const;
  void Copy(const QString& from, const QString& relativePath) const;
  void Remove(const QString& relativePath) const;

 private:
  QTemporaryDir dir_;
  QString folder_;
};

struct Box {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  // Modal, and a window of the shell's own above the window it was raised over (the transient
  // parent tells the window system, X11 or Wayland, to keep it there).
  bool modalOverWindow;
};

// Watches for message boxes, records what each says and presses its OK button. Boxes are modal
// and run their own event loop, so the watching runs on a timer that fires inside it.
class BoxWatcher : public QObject {
 public:
  BoxWatcher();
  const std::vector<Box>& Boxes() const { return boxes_; }
  int Count() const { return static_cast<int>(boxes_.size()); }
  // While held, boxes are recorded but stay open.
  void SetHold(bool hold) { hold_ = hold; }
  // The button pressed on a box without OK (a question of Yes or No), once it can be pressed;
  // until one is set, such a box is recorded and stays open.
  void SetAnswer(QMessageBox::StandardButton answer) { answer_ = answer; }
  bool AnyOpen() const;

 private:
  void Scan();
  QTimer timer_;
  std::vector<Box> boxes_;
  std::vector<QMessageBox*> seen_;
  bool hold_ = false;
  QMessageBox::StandardButton answer_ = QMessageBox::NoButton;
};

// Drives the shown pages of the window the reader works in (the active page's) through the real engine:
// queries run as page script, clicks and keys go to the view as a reader's input does.
class PageDriver {
 public:
  explicit PageDriver(ShellProgram& program);

  // Runs script in the top page and returns its result.
  QVariant Eval(const QString& script) const;
  // The document of frame (a frame name, or empty for the top page) as script text.
  static QString DocumentOf(const QString& frame);
  // Waits until the document of frame is the page whose address ends in fileName and has loaded.
  bool WaitForPage(const QString& frame, const QString& fileName, int timeoutMs = 15000) const;
  QString PageOf(const QString& frame) const;
  void Click(const QString& frame, const QString& elementId) const;
  // Clicks the first element that matches a CSS selector.
  void ClickSelector(const QString& frame, const QString& selector) const;
  // The centre of that element in the view, and a click there.
  QPoint CentreOf(const QString& frame, const QString& selector) const;
  void ClickAt(QPoint point) const;
  // Clicks into the element, waits for it to have the focus, types text and waits until the
  // element's value shows it; false when either wait runs out.
  [[nodiscard]] bool Type(const QString& frame, const QString& elementId, const QString& text) const;
  [[nodiscard]] bool TypeSelector(const QString& frame, const QString& selector, const QString& text) const;

 private:
  ShellProgram& program_;
};

// The desktop's opener, standing in: notes the file it is given and exits with status.
QString WriteOpener(const QTemporaryDir& tools, int status);

// The folder of the fixture publications.
QString FixturesDir();

// Runs script in page's top document and returns its result (invalid after timeoutMs).
QVariant RunScript(QWebEnginePage* page, const QString& script, int timeoutMs = 30000);

// Starts the shell on the "pub" fixture and waits for its start page and navigation bar.
[[nodiscard]] bool StartOnFixture(ShellProgram& program, const PageDriver& page);

// The shell on a publication, with its boxes watched and its pages driven.
struct Session {
  // opener: the desktop's opener the shell is given.
  explicit Session(const Publication& pub, const QString& opener = QStringLiteral("xdg-open"));
  [[nodiscard]] bool Start() { return StartOnFixture(program, page); }
  // The window still does what its pages ask: the exit link closes it.
  [[nodiscard]] bool ExitWorks();
  ShellProgram program;
  BoxWatcher boxes;
  PageDriver page;
};

}  // namespace pubshell::e2e
