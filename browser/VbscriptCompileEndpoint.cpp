// SPDX-License-Identifier: Apache-2.0
#include "browser/VbscriptCompileEndpoint.h"

#include <QBuffer>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <string>

#include "browser/ShellAddresses.h"
#include "pages/VbsRunTime.h"

namespace pubshell {

namespace {

std::string Item(const QUrlQuery& query, const char* key) {
  return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded).toStdString();
}

}  // namespace

void VbscriptCompileEndpoint::Answer(QWebEngineUrlRequestJob* job) {
  // A page of the publication asks; nothing of another origin reaches the compiler.
  if (!IsPublicationUrl(job->initiator())) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QUrlQuery query(job->requestUrl());
  vbs::RunTimeScope scope;
  scope.local = Item(query, "l") == "1";
  scope.locals = vbs::SplitNames(Item(query, "n"));
  scope.globals = vbs::SplitNames(Item(query, "g"));
  scope.procedures = vbs::SplitNames(Item(query, "p"));
  const std::string text = Item(query, "s");
  const vbs::RunTimeKind kind =
      Item(query, "k") == "e" ? vbs::RunTimeKind::kExpression : vbs::RunTimeKind::kStatements;
  const std::string answer = vbs::RunTimeAnswer(vbs::CompileAtRunTime(kind, text, scope));
  auto* body = new QBuffer(job);
  body->setData(answer.data(), static_cast<qsizetype>(answer.size()));
  body->open(QIODevice::ReadOnly);
  job->reply(QByteArrayLiteral("text/plain;charset=utf-8"), body);
}

}  // namespace pubshell
