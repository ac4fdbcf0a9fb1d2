// SPDX-License-Identifier: Apache-2.0
#include "browser/PageDialogs.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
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

bool Accepted(QDialog& dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&dialog))
    return box->clickedButton() == box->button(QMessageBox::Ok);
  return dialog.result() == QDialog::Accepted;
}

}  // namespace

void PageDialogs::Wait(QWidget* view, QDialog& dialog) {
  QPointer<QWidget> page(view);
  QPointer<QDialog> shown(&dialog);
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
}

bool PageDialogs::Run(QWidget* view, QDialog& dialog) {
  if (program_->closing_ || program_->answerAtOnce_) return false;
  Wait(view, dialog);
  return !program_->closing_ && dialog.result() == QDialog::Accepted;
}

bool PageDialogs::MayPrint() {
  if (program_->closing_ || stopped_) return false;
  return NextInARow() < kOfferToStopFrom;
}

int PageDialogs::NextInARow() {
  inARow_ = sinceLast_.isValid() && sinceLast_.elapsed() < kInARowMs ? inARow_ + 1 : 1;
  return inARow_;
}

bool PageDialogs::Ask(QWidget* view, Kind kind, const QString& message, QString* text) {
  if (program_->answerAtOnce_ && program_->told_ && !program_->closing_) program_->told_(kind, message);
  // A stopped page may still be left; it asks nothing more.
  if (program_->closing_ || program_->answerAtOnce_ || stopped_) return kind == Kind::kLeave;
  const bool offerToStop = NextInARow() >= kOfferToStopFrom;
  QPointer<QDialog> box =
      MakeBox(view ? view->window() : nullptr, kind, message, text ? *text : QString(), offerToStop);
  Wait(view, *box);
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
  return true;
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
