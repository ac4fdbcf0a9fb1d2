// SPDX-License-Identifier: Apache-2.0
#include "browser/ProfileScripts.h"

#include <QRandomGenerator>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>

#include "browser/IeCompat.h"
#include "browser/PageScripts.h"
#include "browser/ScriptFiles.h"

namespace pubshell {

namespace {

constexpr char16_t kClickSnapshotName[] = u"pubshell-click-snapshot";

QString RandomToken() {
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  QString token = QStringLiteral("pubshell:");
  for (quint32 word : words) token += QString::number(word, 16).rightJustified(8, u'0');
  return token + u':';
}

}  // namespace

ProfileScripts::ProfileScripts(QWebEngineProfile* profile) : profile_(profile), token_(RandomToken()) {
  QWebEngineScriptCollection* scripts = profile_->scripts();
  scripts->insert(InstalledScript(QStringLiteral("pubshell-frame-report"), FrameReportScript(token_),
                                  ScriptWorld::kShell));
  scripts->insert(InstalledScript(QStringLiteral("pubshell-reader-links"), ReaderLinkScript(token_),
                                  ScriptWorld::kShell));
  scripts->insert(InstalledScript(QStringLiteral("pubshell-ie"), IeCompatScript(), ScriptWorld::kPages));
}

void ProfileScripts::SnapshotOnClick(const QString& address) {
  QWebEngineScriptCollection* scripts = profile_->scripts();
  const QWebEngineScript click = InstalledScript(QString::fromUtf16(kClickSnapshotName),
                                                 ClickSnapshotScript(token_, address), ScriptWorld::kShell);
  for (const QWebEngineScript& old : scripts->find(click.name())) scripts->remove(old);
  scripts->insert(click);
}

}  // namespace pubshell
