// SPDX-License-Identifier: Apache-2.0
#include "browser/PublicationScheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <optional>
#include <utility>

#include "browser/FlashPlayerFilesEndpoint.h"
#include "browser/FlashPlayerScriptEndpoint.h"
#include "browser/IeModulesEndpoint.h"
#include "browser/MediaInfoEndpoint.h"
#include "browser/MediaPlayerScriptEndpoint.h"
#include "browser/MediaStreamEndpoint.h"
#include "browser/ModalDialogEndpoint.h"
#include "browser/NotFoundPageEndpoint.h"
#include "browser/PageMarkupEndpoint.h"
#include "browser/PageTransforms.h"
#include "browser/SchemeReplies.h"
#include "browser/StoppedPageEndpoint.h"
#include "browser/VbscriptCompileEndpoint.h"
#include "pages/FlashMovie.h"
#include "pages/PageEncoding.h"
#include "platform/MediaTranscodes.h"
#include "platform/QtText.h"
#include "shell/ReadLimits.h"

namespace pubshell {

namespace {

QByteArray SchemeName() {
  return QByteArray(kPublicationScheme);
}

// The types of what publications are made of, for a system without a MIME database (Qt reads
// the desktop's; a minimal install has none), where a page would otherwise be a download.
QByteArray KnownType(const QString& fileName) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {"htm", "text/html"},      {"html", "text/html"},      {"css", "text/css"},
      {"js", "text/javascript"}, {"txt", "text/plain"},      {"xml", "application/xml"},
      {"gif", "image/gif"},      {"jpg", "image/jpeg"},      {"jpeg", "image/jpeg"},
      {"png", "image/png"},      {"bmp", "image/bmp"},       {"ico", "image/vnd.microsoft.icon"},
      {"svg", "image/svg+xml"},  {"pdf", "application/pdf"}, {"swf", "application/x-shockwave-flash"},
      {"mp3", "audio/mpeg"},     {"wav", "audio/wav"},       {"mp4", "video/mp4"},
      {"webm", "video/webm"},    {"ttf", "font/ttf"},        {"woff", "font/woff"}};
  const QString extension = fileName.section(QLatin1Char('.'), -1).toLower();
  for (const auto& [known, type] : kTypes)
    if (extension == QLatin1String(known)) return QByteArray(type);
  return QByteArray("application/octet-stream");
}

// The type the engine is told; pages and plain text that do not declare their encoding are
// Windows-1251. A file without an extension is a page when it begins as one, else plain text,
// as Windows showed it.
QByteArray ContentType(const QString& fileName, QFile& file) {
  static const QMimeDatabase mimeTypes;
  const QByteArray peeked = file.peek(static_cast<qint64>(kEncodingDeclarationScan));
  const std::string_view head(peeked.constData(), static_cast<std::size_t>(peeked.size()));
  const QMimeType type = mimeTypes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
  // Without a database Qt knows no type at all, not even the default one.
  const bool known = type.isValid() && !type.isDefault();
  QByteArray name = known ? type.name().toLatin1() : KnownType(fileName);
  bool html = known ? type.inherits(QStringLiteral("text/html")) : name == "text/html";
  if (!QFileInfo(fileName).fileName().contains(u'.')) {
    html = LooksLikeHtml(head);
    name = html ? "text/html" : "text/plain";
  }
  const bool text = name == "text/plain";
  if ((html || text) && !(html ? DeclaresEncoding(head) : BeginsWithByteOrderMark(head)))
    name += QByteArray(";charset=") + kPageEncoding;
  return name;
}

bool MayHoldScript(const QByteArray& type) {
  return type.startsWith("text/html") || type.startsWith("text/javascript") ||
         type.startsWith("application/javascript") || type.startsWith("application/x-javascript");
}

}  // namespace

QString FlashPlayerFolder() {
  const QString set = qEnvironmentVariable("PUBSHELL_FLASH_PLAYER_DIR");
  if (!set.isEmpty()) return set;
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pubshell/flash"));
}

void RegisterPublicationScheme() {
  QWebEngineUrlScheme scheme(SchemeName());
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Same-origin requests of the pages' scripts (XMLHttpRequest) reach the scheme too.
  scheme.setFlags(QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

PublicationScheme::PublicationScheme(const std::string& root, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), files_(root) {
  // empty: the program has no Flash player
  QString flashPlayer = FlashPlayerFolder();
  if (!QFileInfo(flashPlayer + QStringLiteral("/ruffle.js")).isFile()) flashPlayer.clear();
  const MediaSources media{[this](const QUrl& url) { return FileOf(url); },
                           [this]() -> MediaTranscodes& { return Transcoder(); }};
  auto modalDialog = std::make_unique<ModalDialogEndpoint>();
  modalDialog_ = modalDialog.get();
  routes_.push_back({kModalDialogPath, false, std::move(modalDialog)});
  routes_.push_back({kPageMarkupPath, false, std::make_unique<PageMarkupEndpoint>()});
  routes_.push_back({kNotFoundPath, false, std::make_unique<NotFoundPageEndpoint>()});
  routes_.push_back({kStoppedPath, false, std::make_unique<StoppedPageEndpoint>()});
  routes_.push_back({kFlashPlayerScript, false, std::make_unique<FlashPlayerScriptEndpoint>(flashPlayer)});
  routes_.push_back({kMediaPlayerScript, false, std::make_unique<MediaPlayerScriptEndpoint>()});
  routes_.push_back({kIeModulesPath, false, std::make_unique<IeModulesEndpoint>()});
  routes_.push_back({kMediaInfo, false, std::make_unique<MediaInfoEndpoint>(media)});
  routes_.push_back({kMediaStream, false, std::make_unique<MediaStreamEndpoint>(media)});
  routes_.push_back({kVbscriptCompilePath, false, std::make_unique<VbscriptCompileEndpoint>()});
  routes_.push_back({kFlashPlayerFiles, true, std::make_unique<FlashPlayerFilesEndpoint>(flashPlayer)});
}

void PublicationScheme::SetModalDialogRequest(ModalDialogRequest handler) {
  modalDialog_->SetRequest(std::move(handler));
}

MediaTranscodes& PublicationScheme::Transcoder() {
  if (!transcoder_) transcoder_ = MakeMediaTranscoder();
  return *transcoder_;
}

PublicationScheme::~PublicationScheme() = default;

std::string PublicationScheme::AddressForShell(const QUrl& url) const {
  if (IsPublicationUrl(url)) {
    const QString path = url.path(QUrl::FullyDecoded);
    return files_.Root() + NativePath(path.startsWith(u'/') ? path.mid(1) : path);
  }
  if (url.isLocalFile()) return NativePath(url.toLocalFile());
  return ToCp1251(url.toString());
}

QUrl PublicationScheme::UrlFromShell(const std::string& address) const {
  if (const auto relative = files_.RelativeToRoot(address)) {
    QUrl url;
    url.setScheme(QLatin1String(kPublicationScheme));
    url.setHost(QLatin1String(kPublicationHost));
    url.setPath(u'/' + FromNativePath(*relative).replace(u'\\', u'/'));
    return url;
  }
  if (!address.empty() && address.front() == '/') return QUrl::fromLocalFile(FromNativePath(address));
  return QUrl(FromCp1251(address));
}

std::optional<FoundFile> PublicationScheme::FileOf(const QUrl& url) const {
  if (!IsPublicationUrl(url)) return std::nullopt;
  const QString path = url.path(QUrl::FullyDecoded);
  return files_.Locate(NativePath(path.startsWith(u'/') ? path.mid(1) : path));
}

void PublicationScheme::requestStarted(QWebEngineUrlRequestJob* job) {
  if (job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  // The shell's own addresses; no file of the publication can stand in their place.
  const QString requested = job->requestUrl().path();
  for (const Route& route : routes_) {
    const QLatin1String path(route.path);
    if (route.prefix ? !requested.startsWith(path) : requested != path) continue;
    route.endpoint->Answer(job);
    return;
  }
  ReplyFile(job);
}

void PublicationScheme::ReplyFile(QWebEngineUrlRequestJob* job) {
  const auto found = FileOf(job->requestUrl());
  if (!found) {
    ReplyMissing(job);
    return;
  }
  // The engine reads the file from the device and frees it with the job.
  auto* file = new QFile(FromNativePath(found->path), job);
  if (!file->open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::RequestFailed);
    return;
  }
  const QByteArray type = ContentType(file->fileName(), *file);
  // A Flash movie that would inflate past what the player is given: its header alone, which
  // tells the page's player why (pages/FlashMovie.h). The player never gets the movie.
  const QByteArray head = file->peek(8);
  if (const auto declared = DeclaredMovieLength(View(head)); declared && *declared > kLargestMovie) {
    ReplyBytes(job, type, head);
    return;
  }
  // Pages and scripts are read once, whole, and compiled; none larger than the shell's bound
  // (shell/ReadLimits.h) is served. Anything else streams from the file.
  if (MayHoldScript(type)) {
    if (file->size() > kLargestPage) {
      ReplyMissing(job);
      return;
    }
    ReplyBytes(job, type, ServedText(type, file->readAll()));
    return;
  }
  job->reply(type, file);
}

void PublicationScheme::ReplyMissing(QWebEngineUrlRequestJob* job) {
  // A page asked for (a navigation asks for HTML first) gets the shell's page, at an address of
  // its own, so that the missing page's name is never taken for the page shown.
  if (job->requestHeaders().value(QByteArrayLiteral("Accept")).startsWith("text/html")) {
    QUrl notFound = job->requestUrl();
    notFound.setPath(QLatin1String(kNotFoundPath));
    notFound.setQuery(QUrlQuery{{QStringLiteral("page"), job->requestUrl().path()}});
    job->redirect(notFound);
    return;
  }
  job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

}  // namespace pubshell
