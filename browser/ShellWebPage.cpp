#include "ShellWebPage.h"

#include <QRandomGenerator>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "IeCompat.h"
#include "PageScripts.h"

namespace pubshell {

namespace {

QString RandomToken() {
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  QString token = QStringLiteral("pubshell:");
  for (quint32 word : words) token += QString::number(word, 16).rightJustified(8, u'0');
  return token + u':';
}

}  // namespace

ShellWebPage::ShellWebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), token_(RandomToken()) {
  // The pages come from the publication's own scheme, whose pages share one origin; local
  // files are no business of theirs.
  settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
  // PDFs of the publication are shown by the engine's own viewer.
  settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
  settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
  settings()->setDefaultTextEncoding(QStringLiteral("windows-1251"));
  InstallScripts();
}

void ShellWebPage::InstallScripts() {
  QWebEngineScript report;
  report.setName(QStringLiteral("pubshell-frame-report"));
  report.setWorldId(QWebEngineScript::ApplicationWorld);
  report.setInjectionPoint(QWebEngineScript::DocumentCreation);
  report.setRunsOnSubFrames(true);
  report.setSourceCode(FrameReportScript(token_));
  scripts().insert(report);
  // The pages' own world: what their scripts see.
  QWebEngineScript ie;
  ie.setName(QStringLiteral("pubshell-ie"));
  ie.setWorldId(QWebEngineScript::MainWorld);
  ie.setInjectionPoint(QWebEngineScript::DocumentCreation);
  ie.setRunsOnSubFrames(true);
  ie.setSourceCode(IeCompatScript());
  scripts().insert(ie);
}

bool ShellWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  return beforeNavigate_ ? beforeNavigate_(url, isMainFrame) : true;
}

void ShellWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                            int line, const QString& source) {
  if (!message.startsWith(token_)) {
    if (consoleMessage_) consoleMessage_(level, message, line, source);
    return;
  }
  if (!documentReported_) return;
  documentReported_(QUrl(message.mid(token_.size())));
}

}  // namespace pubshell
