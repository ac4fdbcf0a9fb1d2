// SPDX-License-Identifier: Apache-2.0
#include "browser/IeStyle.h"

#include <QJsonObject>

#include "browser/ScriptFiles.h"
#include "browser/ShellAddresses.h"
#include "platform/QtText.h"
#include "shell/ShellTexts.h"

namespace pubshell {

namespace {

// A file of pure functions (one function expression returning them), as an argument.
QString Functions(const QString& file) {
  return u'(' + ScriptFile(file) + QStringLiteral(")()");
}

}  // namespace

QString IeLazyGroupScript(const QString& group) {
  const QString ie = QStringLiteral("window.__pubshellIe");
  if (group == QLatin1String("text"))
    return ScriptCall(QStringLiteral("ie-text-range.js"),
                      {ie, Functions(QStringLiteral("ie-text-units.js"))});
  // The order matters: ie-css.js makes what the filters, behaviours and expressions plug into;
  // behaviours attach before the expressions are first worked out.
  if (group == QLatin1String("style"))
    return ScriptCall(QStringLiteral("ie-css.js"), {ie, Functions(QStringLiteral("ie-css-source.js"))}) +
           ScriptCall(QStringLiteral("ie-filters.js"), {ie}) + ScriptCall(QStringLiteral("ie-vml.js"), {ie}) +
           ScriptCall(QStringLiteral("ie-behaviors.js"), {ie, Functions(QStringLiteral("ie-htc.js"))}) +
           ScriptCall(QStringLiteral("ie-expressions.js"), {ie});
  return {};
}

QString IeStyleScripts() {
  const QString ie = QStringLiteral("window.__pubshellIe");
  const QString texts = JsValue(QJsonObject{{QStringLiteral("favorites"), FromCp1251(kFavoritesNotKept)},
                                            {QStringLiteral("help"), FromCp1251(kHelpFileNotShown)},
                                            {QStringLiteral("homePage"), FromCp1251(kHomePageNotSet)}});
  // The larger modules are fetched and compiled where a document uses them (ie-lazy.js).
  return ScriptCall(QStringLiteral("ie-clipboard.js"), {ie}) +
         ScriptCall(QStringLiteral("ie-external.js"), {ie, texts}) +
         ScriptCall(QStringLiteral("ie-lazy.js"),
                    {ie, JsValue(QJsonObject{{QStringLiteral("path"), QLatin1String(kIeModulesPath)}})});
}

}  // namespace pubshell
