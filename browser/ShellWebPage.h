// The engine's page as the shell needs it: every navigation of the top page and of its frames
// is offered to the shell first, and each new document reports its address.
#pragma once

#include <QString>
#include <QWebEnginePage>
#include <functional>

namespace pubshell {

class ShellWebPage final : public QWebEnginePage {
 public:
  // Returns false to cancel the navigation.
  using BeforeNavigate = std::function<bool(const QUrl& url, bool mainFrame)>;
  using DocumentReported = std::function<void(const QUrl& url)>;

  ShellWebPage(QWebEngineProfile* profile, QObject* parent);

  void SetBeforeNavigate(BeforeNavigate handler) { beforeNavigate_ = std::move(handler); }
  void SetDocumentReported(DocumentReported handler) { documentReported_ = std::move(handler); }

  // Reloads since the page last loaded, after its page process died.
  int reloads = 0;
  // Script errors and other console messages of the page's own scripts, when wanted.
  using ConsoleMessage = std::function<void(JavaScriptConsoleMessageLevel level, const QString& message,
                                            int line, const QString& source)>;
  void SetConsoleMessage(ConsoleMessage handler) { consoleMessage_ = std::move(handler); }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;

 private:
  void InstallScripts();

  QString token_;
  BeforeNavigate beforeNavigate_;
  DocumentReported documentReported_;
  ConsoleMessage consoleMessage_;
};

}  // namespace pubshell
