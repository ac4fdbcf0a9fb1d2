// SPDX-License-Identifier: Apache-2.0
#include "browser/SchemeReplies.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

namespace pubshell {

void ReplyBytes(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& bytes) {
  auto* body = new QBuffer(job);
  body->setData(bytes);
  body->open(QIODevice::ReadOnly);
  job->reply(type, body);
}

void ReplyShellPage(QWebEngineUrlRequestJob* job, const QString& title, const QString& body) {
  const QString html = QStringLiteral(
                           "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                           "<body style=\"font-family: sans-serif\"><h1>%1</h1>%2</body></html>")
                           .arg(title, body);
  ReplyBytes(job, QByteArrayLiteral("text/html;charset=utf-8"), html.toUtf8());
}

}  // namespace pubshell
