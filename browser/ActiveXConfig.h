// SPDX-License-Identifier: Apache-2.0
// The ActiveX objects and the players' versions (pages/ActiveXControls.h) as the IE layer's and
// the players' scripts are given them: {xmlDom, xmlHttp, flash, mediaPlayer: progid patterns;
// flashVersion, mediaPlayerVersion; controls: the players' classids, {flash, mediaPlayer7,
// mediaPlayer64, activeMovie, realPlayer}}.
#pragma once

#include <QJsonObject>
#include <QString>

#include "pages/ActiveXControls.h"

namespace pubshell {

inline QJsonObject ActiveXConfig() {
  const auto text = [](std::string_view fact) {
    return QString::fromLatin1(fact.data(), static_cast<qsizetype>(fact.size()));
  };
  return QJsonObject{
      {QStringLiteral("xmlDom"), text(kXmlDomProgIds)},
      {QStringLiteral("xmlHttp"), text(kXmlHttpProgIds)},
      {QStringLiteral("flash"), text(kFlashProgIds)},
      {QStringLiteral("mediaPlayer"), text(kMediaPlayerProgIds)},
      {QStringLiteral("flashVersion"), text(kFlashVersion)},
      {QStringLiteral("mediaPlayerVersion"), text(kMediaPlayerVersion)},
      {QStringLiteral("controls"), QJsonObject{{QStringLiteral("flash"), text(kFlashControl)},
                                               {QStringLiteral("mediaPlayer7"), text(kMediaPlayer7Control)},
                                               {QStringLiteral("mediaPlayer64"), text(kMediaPlayer64Control)},
                                               {QStringLiteral("activeMovie"), text(kActiveMovieControl)},
                                               {QStringLiteral("realPlayer"), text(kRealPlayerControl)}}}};
}

}  // namespace pubshell
