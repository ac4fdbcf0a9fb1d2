// SPDX-License-Identifier: Apache-2.0
#include "browser/MediaPlayerScriptEndpoint.h"

#include <QJsonObject>
#include <QWebEngineUrlRequestJob>

#include "browser/ActiveXConfig.h"
#include "browser/SchemeReplies.h"
#include "browser/ScriptFiles.h"
#include "browser/ScriptRules.h"
#include "browser/ShellAddresses.h"
#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

void MediaPlayerScriptEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  const QJsonObject texts{{QStringLiteral("missing"), FromCp1251(kMediaMissing)},
                          {QStringLiteral("damaged"), FromCp1251(kMediaDamaged)},
                          {QStringLiteral("stopped"), FromCp1251(kMediaStopped)},
                          {QStringLiteral("tool"), FromCp1251(kMediaToolMissing)},
                          {QStringLiteral("largeFilm"), FromCp1251(kFilmTooLarge)},
                          {QStringLiteral("largeSound"), FromCp1251(kSoundTooLarge)}};
  const QJsonObject config{
      {QStringLiteral("infoPath"), QLatin1String(kMediaInfo)},
      {QStringLiteral("streamPath"), QLatin1String(kMediaStream)},
      {QStringLiteral("version"), ActiveXConfig().value(QStringLiteral("mediaPlayerVersion"))},
      {QStringLiteral("controls"), ActiveXConfig().value(QStringLiteral("controls"))},
      {QStringLiteral("texts"), texts}};
  ReplyBytes(job, QByteArrayLiteral("text/javascript;charset=utf-8"),
             ScriptCall(QStringLiteral("media-player.js"), {JsValue(config), AddressRule()}).toUtf8());
}

}  // namespace pubshell
