// SPDX-License-Identifier: Apache-2.0
#include "browser/FlashPlayerFilesEndpoint.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <algorithm>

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
  // A part of the file (?from=OFFSET&length=BYTES): the page's script asks for the player's
  // WebAssembly in parts at once, and compiles each as it comes.
  const QUrlQuery query(job->requestUrl());
  bool fromRead = false, lengthRead = false;
  const qint64 from = query.queryItemValue(QStringLiteral("from")).toLongLong(&fromRead),
               length = query.queryItemValue(QStringLiteral("length")).toLongLong(&lengthRead);
  if (fromRead && lengthRead) {
    if (from < 0 || length < 0 || !file->seek(from)) {
      job->fail(QWebEngineUrlRequestJob::RequestFailed);
      return;
    }
    auto* part = new QBuffer(job);
    part->setData(file->read(std::min(length, file->size() - from)));
    part->open(QIODevice::ReadOnly);
    job->reply(type, part);
    return;
  }
  job->reply(type, file);
}

}  // namespace pubshell
