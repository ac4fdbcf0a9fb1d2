// SPDX-License-Identifier: Apache-2.0
// The form's three components and the platform services the shell calls, as the shell sees
// them. The desktop program realises them on Qt; the unit tests give fakes. Texts are
// Windows-1251 and paths native (base/TextKinds.h): the types say which.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Exception.h"
#include "base/TextKinds.h"
#include "grading/DocumentSnapshot.h"

namespace pubshell {

// WB: the embedded web browser.
class IWebBrowser {
 public:
  virtual ~IWebBrowser() = default;
  // Loads url (a native path or an address) into the whole window; returns at once.
  virtual void Navigate(const Address& url) = 0;
  // Loads url into the frame named targetFrame of the shown page.
  virtual void Navigate(const Address& url, std::int32_t flags, const Cp1251Text& targetFrame) = 0;
  virtual void GoBack() = 0;
  // Takes one snapshot of the shown document (frames, forms and their values) and hands it to
  // done, now or later from the event loop.
  virtual void ReadDocument(std::function<void(DocumentSnapshot)> done) = 0;
  // Links to address take that snapshot as they are clicked, in the page; the ReadDocument
  // right after the navigation such a click asked for hands it over instead of reading again.
  virtual void SnapshotOnClick(const Address& address) = 0;
};

// STClock: the boxed text of the test clock.
class IStaticText {
 public:
  virtual ~IStaticText() = default;
  virtual void SetCaption(const Cp1251Text& caption) = 0;
  virtual void SetVisible(bool visible) = 0;
};

// TestTime: the one-second timer.
class ITimer {
 public:
  virtual ~ITimer() = default;
  // Enabling a running timer changes nothing; enabling a stopped one starts a fresh period.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
};

// The error of a file that exists but cannot be opened, read or closed.
class EInputOutputError : public Exception {
 public:
  using Exception::Exception;
};

class IPlatform {
 public:
  virtual ~IPlatform() = default;

  virtual FilePath ExecutablePath() = 0;
  virtual void SetApplicationTitle(const Cp1251Text& title) = 0;
  virtual void ShowMaximized() = 0;
  // Closes the window whose page gave the command: a page's second window, or else the main
  // window, and the program ends.
  virtual void CloseActiveWindow() = 0;

  // The simple message box: the text as it is, no icon, OK, captioned with the title.
  virtual void ShowMessage(const Cp1251Text& text) = 0;
  // The default error display's box: the text as it is, the error icon, OK.
  virtual void ShowErrorBox(const Cp1251Text& text) = 0;

  // Registers a font file for this run; false when no font was added.
  virtual bool AddFont(const FilePath& path) = 0;
  virtual void RemoveFont(const FilePath& path) = 0;
  // Tells the desktop that the fonts changed (nothing to do on some desktops).
  virtual void BroadcastFontChange() = 0;

  // Whether the desktop's type database takes the file, by its content's signature or by its
  // name, for something that runs: a program, a script, a shared library or a desktop entry.
  virtual bool IsRunnableType(const FilePath& path) = 0;
  // Hands a document to the desktop's opener, not waiting; failed runs later, from the event
  // loop, when no program could open it.
  virtual void OpenWithDesktop(const FilePath& path, std::function<void()> failed) = 0;

  // The decimal separator of the reader's regional settings, as weights are written there.
  virtual char DecimalSeparator() = 0;

  virtual bool FileExists(const FilePath& path) = 0;
  // The whole file; raises EInputOutputError when it cannot be opened or read.
  virtual std::string ReadFile(const FilePath& path) = 0;

  // Runs work from the event loop right after the current notification returns.
  virtual void Post(std::function<void()> work) = 0;
};

}  // namespace pubshell
