// SPDX-License-Identifier: Apache-2.0
#include "browser/PageDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

namespace {

QDialog* MakeBox(QWidget* parent, PageDialogs::Kind kind, const QString& message, const QString& text,
                 bool offerToStop) {
  if (kind == PageDialogs::Kind::kPrompt) {
    auto* input = new QInputDialog(parent);
    input->setLabelText(message);
    input->setTextValue(text);
    input->setOkButtonText(FromCp1251(kOk));
    input->setCancelButtonText(FromCp1251(kCancel));
    return input;
  }
  const bool question = kind != PageDialogs::Kind::kAlert;
  auto* box = new QMessageBox(QMessageBox::NoIcon, QString(), message,
                              question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  box->button(QMessageBox::Ok)->setText(FromCp1251(kOk));
  if (question) box->button(QMessageBox::Cancel)->setText(FromCp1251(kCancel));
  if (offerToStop) box->setCheckBox(new QCheckBox(FromCp1251(kStopPageDialogs)));
  return box;
}

class WindowManagerClose final : public QObject {
 public:
  explicit WindowManagerClose(QWidget* dialog) : QObject(dialog) { dialog->installEventFilter(this); }
  const std::shared_ptr<bool> happened = std::make_shared<bool>(false);

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close && event->spontaneous()) *happened = true;
    return false;
  }
};

bool Accepted(QDialog& dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&dialog))
    return box->clickedButton() == box->button(QMessageBox::Ok);
  return dialog.result() == QDialog::Accepted;
}

}  // namespace

std::shared_ptr<bool> WatchWindowManagerClose(QWidget* dialog) {
  return (new WindowManagerClose(dialog))->happened;
}

void PageDialogs::Wait(QWidget* view, QDialog& dialog, int place) {
  QPointer<QWidget> page(view);
  QPointer<QDialog> shown(&dialog);
  const std::shared_ptr<bool> byWindowManager = WatchWindowManagerClose(&dialog);
  dialog.setWindowTitle(QGuiApplication::applicationDisplayName());
  dialog.setWindowModality(Qt::NonModal);
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  program_->waiting_.push_back(&loop);
  open_ = &loop;
  if (page) page->setEnabled(false);
  dialog.show();
  loop.exec();
  std::vector<QEventLoop*>& waiting = program_->waiting_;
  waiting.erase(std::find(waiting.begin(), waiting.end(), &loop));
  open_ = nullptr;
  if (page) page->setEnabled(true);
  if (shown) shown->hide();
  sinceLast_.start();
  if (*byWindowManager && place >= kStopOnCloseFrom) stopped_ = true;
}

bool PageDialogs::Run(QWidget* view, QDialog& dialog) {
  if (program_->closing_ || program_->answerAtOnce_) return false;
  Wait(view, dialog, inARow_);  // its place was counted at the request (MayPrint)
  return !program_->closing_ && dialog.result() == QDialog::Accepted;
}

bool PageDialogs::MayPrint() {
  if (program_->closing_ || stopped_) return false;
  const bool may = NextInARow() < kOfferToStopFrom;
  // print() does not wait for its dialog: the row runs from each request, shown or dropped,
  // as well as from the close of the last dialog (Wait).
  sinceLast_.start();
  return may;
}

int PageDialogs::NextInARow() {
  // Counted no further than any rule looks, however long the page goes on.
  const bool inARow = sinceLast_.isValid() && sinceLast_.elapsed() < kInARowMs;
  inARow_ = inARow ? std::min(inARow_ + 1, kOfferToStopFrom) : 1;
  return inARow_;
}

bool PageDialogs::Ask(QWidget* view, Kind kind, const QString& message, QString* text) {
  if (program_->answerAtOnce_ && program_->told_ && !program_->closing_) program_->told_(kind, message);
  // A stopped page may still be left; it asks nothing more.
  if (program_->closing_ || program_->answerAtOnce_ || stopped_) return kind == Kind::kLeave;
  const int place = NextInARow();
  QPointer<QDialog> box = MakeBox(view ? view->window() : nullptr, kind, message, text ? *text : QString(),
                                  place >= kOfferToStopFrom);
  Wait(view, *box, place);
  if (!box) return kind == Kind::kLeave;
  const bool closing = program_->closing_ || stopped_;
  const bool accepted = !closing && Accepted(*box);
  if (auto* input = qobject_cast<QInputDialog*>(box.data()); input && text) *text = input->textValue();
  if (auto* question = qobject_cast<QMessageBox*>(box.data()); question && question->checkBox())
    stopped_ = stopped_ || question->checkBox()->isChecked();
  delete box.data();
  return accepted || (closing && kind == Kind::kLeave);
}

bool PageDialogs::MayOpenWindow() {
  if (program_->closing_ || program_->answerAtOnce_ || stopped_) return false;
  NextInARow();
  sinceLast_.start();
  program_->windowOpener_ = self_;
  return true;
}

PageDialogs::WindowClosed PageDialogs::ShownAsWindow() {
  const std::weak_ptr<PageDialogs*> opener = std::exchange(program_->windowOpener_, {});
  const std::shared_ptr<PageDialogs*> from = opener.lock();
  if (!from) return [](bool) {};
  const int place = (*from)->inARow_;
  inARow_ = place;
  sinceLast_ = (*from)->sinceLast_;
  return [opener, place](bool byWindowManager) {
    const std::shared_ptr<PageDialogs*> page = opener.lock();
    if (!page) return;
    // The opener's next box is in a row from the window's close, as after a box.
    (*page)->sinceLast_.start();
    if (byWindowManager && place >= kStopOnCloseFrom) (*page)->Stop();
  };
}

void PageDialogs::Stop() {
  stopped_ = true;
  if (open_) open_->quit();
}

void PageDialogs::Program::CloseAll() {
  closing_ = true;
  for (QEventLoop* loop : waiting_) loop->quit();
}

}  // namespace pubshell
