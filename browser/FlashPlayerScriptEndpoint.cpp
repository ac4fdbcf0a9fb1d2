// SPDX-License-Identifier: Apache-2.0
#include "browser/FlashPlayerScriptEndpoint.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QWebEngineUrlRequestJob>

#include "browser/ActiveXConfig.h"
#include "browser/SchemeReplies.h"
#include "browser/ScriptFiles.h"
#include "browser/ScriptRules.h"
#include "browser/ShellAddresses.h"
#include "pages/FlashMovie.h"
#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

void FlashPlayerScriptEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  QUrl base = job->requestUrl();
  base.setQuery(QString());
  base.setPath(QLatin1String(kFlashPlayerFiles));
  const QJsonObject texts{{QStringLiteral("playerMissing"), FromCp1251(kFlashPlayerMissing)},
                          {QStringLiteral("movieMissing"), FromCp1251(kMovieMissing)},
                          {QStringLiteral("movieDamaged"), FromCp1251(kMovieDamaged)},
                          {QStringLiteral("movieTooLarge"), FromCp1251(kMovieTooLarge)}};
  // The WebAssembly the player will ask for, named by the player's files (scripts/fetch-flash-player.sh).
  QFile named(flashPlayer_ + QStringLiteral("/player-module"));
  const QString module = !flashPlayer_.isEmpty() && named.open(QIODevice::ReadOnly)
                             ? QString::fromLatin1(named.read(256)).trimmed()
                             : QString();
  static const QRegularExpression kModuleName(QStringLiteral("^[A-Za-z0-9_-]+\\.wasm$"));
  const QJsonObject config{
      {QStringLiteral("playerBase"), flashPlayer_.isEmpty() ? QString() : base.toString(QUrl::FullyEncoded)},
      {QStringLiteral("playerModule"), kModuleName.match(module).hasMatch() ? module : QString()},
      {QStringLiteral("playerModuleSize"),
       kModuleName.match(module).hasMatch() ? QFileInfo(flashPlayer_ + u'/' + module).size() : qint64{0}},
      {QStringLiteral("largestMovie"), static_cast<qint64>(kLargestMovie)},
      {QStringLiteral("version"), ActiveXConfig().value(QStringLiteral("flashVersion"))},
      {QStringLiteral("texts"), texts}};
  ReplyBytes(job, QByteArrayLiteral("text/javascript;charset=utf-8"),
             ScriptCall(QStringLiteral("flash-player.js"), {JsValue(config), AddressRule()}).toUtf8());
}

}  // namespace pubshell
