// SPDX-License-Identifier: Apache-2.0
#include "browser/FlashPlayerScriptEndpoint.h"

#include <QJsonObject>
#include <QUrl>
#include <QWebEngineUrlRequestJob>

#include "browser/SchemeReplies.h"
#include "browser/ScriptFiles.h"
#include "browser/ScriptRules.h"
#include "browser/ShellAddresses.h"
#include "platform/QtText.h"
#include "shell/FlashMovie.h"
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
  const QJsonObject config{
      {QStringLiteral("playerBase"), flashPlayer_.isEmpty() ? QString() : base.toString(QUrl::FullyEncoded)},
      {QStringLiteral("largestMovie"), static_cast<qint64>(kLargestMovie)},
      {QStringLiteral("texts"), texts}};
  ReplyBytes(job, QByteArrayLiteral("text/javascript;charset=utf-8"),
             ScriptCall(QStringLiteral("flash-player.js"), {JsValue(config), AddressRule()}).toUtf8());
}

}  // namespace pubshell
