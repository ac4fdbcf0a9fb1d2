#include "ShellWebPage.h"

#include <QRandomGenerator>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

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
  InstallFrameReport();
}

void ShellWebPage::InstallFrameReport() {
  QWebEngineScript script;
  script.setName(QStringLiteral("pubshell-frame-report"));
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(FrameReportScript(token_));
  scripts().insert(script);
}

bool ShellWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  return beforeNavigate_ ? beforeNavigate_(url, isMainFrame) : true;
}

void ShellWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                            const QString&) {
  if (!message.startsWith(token_) || !documentReported_) return;
  documentReported_(QUrl(message.mid(token_.size())));
}

}  // namespace pubshell
