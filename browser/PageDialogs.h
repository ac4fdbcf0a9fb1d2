// SPDX-License-Identifier: Apache-2.0
// The boxes a page's script asks for (alert, confirm, prompt, and the engine's question before a
// page is left) as the shell's own: captioned with the publication's title, in Russian. They
// hold the page's script, not the program: a box is modal to nothing, and its page's view takes
// no input while it is up, so closing the main window still ends the program whatever the page
// does. A page that opens box after box is offered, from the third in a row, to be stopped; from
// the second in a row, a box the reader closes with the window manager (Alt+F4, the close
// button) stops it too, as the reader closing boxes that keep coming wants out; a single box
// closed so is a Cancel. A stopped page's boxes are answered at once, as with Cancel, until its
// next document.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QEventLoop;
class QWidget;

namespace pubshell {

class PageDialogs {
 public:
  enum class Kind { kAlert, kConfirm, kPrompt, kLeave };

  // What the pages of one program share: when it ends, every box of every page closes, as with
  // Cancel, and none opens again.
  class Program {
   public:
    void CloseAll();
    bool Closing() const { return closing_; }
    // No reader to answer (pubtool's check loads pages off screen): every box is answered at
    // once, as with Cancel, shown to nobody and told to told.
    using Told = std::function<void(Kind kind, const QString& message)>;
    void AnswerAtOnce(Told told = {}) {
      answerAtOnce_ = true;
      told_ = std::move(told);
    }

   private:
    friend class PageDialogs;
    bool closing_ = false;
    bool answerAtOnce_ = false;
    Told told_;
    std::vector<QEventLoop*> waiting_;          // the loops of the boxes now up, innermost last
    std::weak_ptr<PageDialogs*> windowOpener_;  // the page whose window is opening now
  };

  explicit PageDialogs(std::shared_ptr<Program> program) : program_(std::move(program)) {}
  PageDialogs(const PageDialogs&) = delete;
  PageDialogs& operator=(const PageDialogs&) = delete;

  // Shows the box over view's window and waits for the reader; true when accepted. text: a
  // prompt's answer, given its default.
  bool Ask(QWidget* view, Kind kind, const QString& message, QString* text);
  // The page shows a new document: its boxes are shown again.
  void Reset() { stopped_ = false; }
  // The page's box now up closes, as with Cancel, and no other opens until Reset.
  void Stop();
  bool Showing() const { return open_ != nullptr; }
  // A page's own window (showModalDialog) counts as one of its boxes; false when the page has
  // been stopped or the program is ending. When true, the page then made for the window takes
  // this one for its opener (ShownAsWindow).
  bool MayOpenWindow();
  // Said by the window to the page that opened it, when the window has closed; byWindowManager:
  // the reader closed it with the window manager.
  using WindowClosed = std::function<void(bool byWindowManager)>;
  // This page is the one shown in the window MayOpenWindow last let a page open: its boxes and
  // windows go on in its opener's row (a dialog that opens a dialog is one row of boxes).
  WindowClosed ShownAsWindow();
  // Likewise a print dialog, which offers no way to stop the page: from the third request in a
  // row (each within kInARowMs of the one before, or of the last dialog's close) the page's
  // requests are dropped.
  bool MayPrint();
  // Shows another dialog for the page the same way as its boxes, and waits for it; true when
  // accepted.
  bool Run(QWidget* view, QDialog& dialog);

  // A box that opens within this time of the one before is "in a row".
  static constexpr qint64 kInARowMs = 2000;
  static constexpr int kOfferToStopFrom = 3;
  // One box that the reader closes with the window manager is their answer; when another came
  // right after it, it is the reader wanting out of the page's boxes.
  static constexpr int kStopOnCloseFrom = 2;

 private:
  int NextInARow();
  // Shows dialog modal to nothing, view taking no input, until it is finished or the program
  // ends; a dialog that the reader closes with the window manager at place kStopOnCloseFrom or
  // later in the row stops the page.
  void Wait(QWidget* view, QDialog& dialog, int place);

  std::shared_ptr<Program> program_;
  QEventLoop* open_ = nullptr;  // the loop of the page's box now up
  bool stopped_ = false;
  int inARow_ = 0;
  QElapsedTimer sinceLast_;
  // How the windows this page opened reach it while it lives.
  std::shared_ptr<PageDialogs*> self_ = std::make_shared<PageDialogs*>(this);
};

// Watches dialog for the reader's close with the window manager (Alt+F4, the close button),
// which comes as a spontaneous close event; the dialog's own buttons and keys send none. The
// flag turns true then, and outlives the dialog.
std::shared_ptr<bool> WatchWindowManagerClose(QWidget* dialog);

// The question the engine asks before a page with an onbeforeunload handler is left, as it
// hands it to the page (the page's own text is not passed on by the engine).
inline constexpr char kEnginesLeaveQuestion[] =
    "Are you sure you want to leave this page? Changes that you made may not be saved.";

}  // namespace pubshell
