#include "ShellWebPage.h"

#include <QRandomGenerator>
#include <QWebEngineNewWindowRequest>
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
  // Publications are folders of local pages whose frames script each other.
  settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
  InstallFrameReport();
  // The shell has one window: a page meant for a new window is loaded in it.
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) { load(request.requestedUrl()); });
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
