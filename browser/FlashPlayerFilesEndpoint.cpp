// SPDX-License-Identifier: Apache-2.0
#include "browser/FlashPlayerFilesEndpoint.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWebEngineUrlRequestJob>

#include "browser/ShellAddresses.h"

namespace pubshell {

void FlashPlayerFilesEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  // Only the player's own files, by their plain names: nothing else of the system is served.
  const QString name = job->requestUrl().path().mid(static_cast<qsizetype>(qstrlen(kFlashPlayerFiles)));
  static const QRegularExpression kPlainName(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
  auto* file = new QFile(flashPlayer_ + u'/' + name, job);
  if (flashPlayer_.isEmpty() || !kPlainName.match(name).hasMatch() || !QFileInfo(file->fileName()).isFile() ||
      !file->open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  const QByteArray type = name.endsWith(QLatin1String(".wasm")) ? QByteArrayLiteral("application/wasm")
                          : name.endsWith(QLatin1String(".js")) ? QByteArrayLiteral("text/javascript")
                                                                : QByteArrayLiteral("text/plain");
  job->reply(type, file);
}

}  // namespace pubshell
