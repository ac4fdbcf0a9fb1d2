// SPDX-License-Identifier: Apache-2.0
#include "browser/PublicationScheme.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <algorithm>
#include <optional>
#include <utility>

#include "browser/IeCompat.h"
#include "browser/PageRules.h"
#include "browser/ScriptFiles.h"
#include "browser/VbscriptCompileEndpoint.h"
#include "browser/VbscriptRuntime.h"
#include "platform/MediaTranscoder.h"
#include "platform/QtText.h"
#include "shell/AsxPlaylist.h"
#include "shell/ConditionalCompilation.h"
#include "shell/FlashMovie.h"
#include "shell/MediaFormats.h"
#include "shell/MediaMarkup.h"
#include "shell/PageEncoding.h"
#include "shell/PublicationLayout.h"
#include "shell/ReadLimits.h"
#include "shell/ShellTexts.h"

namespace pubshell {

namespace {

QByteArray SchemeName() {
  return QByteArray(kPublicationScheme);
}

// Answers job with bytes held in memory; the engine frees them with the job.
void ReplyBytes(QWebEngineUrlRequestJob* job, const QByteArray& type, const QByteArray& bytes) {
  auto* body = new QBuffer(job);
  body->setData(bytes);
  body->open(QIODevice::ReadOnly);
  job->reply(type, body);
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

std::string_view View(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QByteArray Bytes(const std::string& text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// What the shell's players put before the first of their elements in a page.
const MediaPlayerScripts& PlayerScripts() {
  static const MediaPlayerScripts scripts{
      std::string("<script src=\"") + kFlashPlayerScript + "\"></script>",
      std::string("<script src=\"") + kMediaPlayerScript + "\"></script>"};
  return scripts;
}

// HTML with JScript's conditional compilation worked out, its plug-in markup rewritten and its
// VBScript compiled.
QByteArray PageMarkup(const QByteArray& text) {
  QByteArray page =
      UsesConditionalCompilation(View(text)) ? Bytes(CompileConditionalsInPage(View(text))) : text;
  if (auto rewritten = RewritePluginMarkup(View(page), PlayerScripts())) page = Bytes(*rewritten);
  return PageWithVbscriptCompiled(page);
}

// A page's or script's text as the engine is to get it.
QByteArray PageText(const QByteArray& type, const QByteArray& text) {
  if (type.startsWith("text/html")) return PageMarkup(text);
  if (!UsesConditionalCompilation(View(text))) return text;
  return Bytes(CompileConditionals(View(text)));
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
  const QString player = FlashPlayerFolder();
  if (QFileInfo(player + QStringLiteral("/ruffle.js")).isFile()) flashPlayer_ = player;
}

PublicationScheme::~PublicationScheme() = default;

MediaTranscoder& PublicationScheme::Transcoder() {
  if (!transcoder_) transcoder_ = std::make_unique<MediaTranscoder>();
  return *transcoder_;
}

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
  static constexpr std::pair<const char*, void (PublicationScheme::*)(QWebEngineUrlRequestJob*)>
      kShellPaths[] = {{kModalDialogPath, &PublicationScheme::StartModalDialog},
                       {kConditionalCompilationPath, &PublicationScheme::ReplyCompiled},
                       {kNotFoundPath, &PublicationScheme::ReplyNotFoundPage},
                       {kStoppedPath, &PublicationScheme::ReplyStoppedPage},
                       {kFlashPlayerScript, &PublicationScheme::ReplyFlashPlayerScript},
                       {kMediaPlayerScript, &PublicationScheme::ReplyMediaPlayerScript},
                       {kMediaInfo, &PublicationScheme::ReplyMediaInfo},
                       {kMediaStream, &PublicationScheme::ReplyMediaStream},
                       {kVbscriptCompilePath, &PublicationScheme::ReplyVbscriptCompiled}};
  const QString requested = job->requestUrl().path();
  for (const auto& [path, reply] : kShellPaths) {
    if (requested != QLatin1String(path)) continue;
    (this->*reply)(job);
    return;
  }
  if (requested.startsWith(QLatin1String(kFlashPlayerFiles))) {
    ReplyFlashPlayerFile(job);
    return;
  }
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
  // tells the page's player why (shell/FlashMovie.h). The player never gets the movie.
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
    ReplyBytes(job, type, PageText(type, file->readAll()));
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

namespace {

// One of the shell's own short pages, in UTF-8; title and body already HTML.
void ReplyShellPage(QWebEngineUrlRequestJob* job, const QString& title, const QString& body) {
  const QString html = QStringLiteral(
                           "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                           "<body style=\"font-family: sans-serif\"><h1>%1</h1>%2</body></html>")
                           .arg(title, body);
  ReplyBytes(job, QByteArrayLiteral("text/html;charset=utf-8"), html.toUtf8());
}

}  // namespace

void PublicationScheme::ReplyCompiled(QWebEngineUrlRequestJob* job) {
  ReplyBytes(job, QByteArrayLiteral("text/plain;charset=utf-8"),
             PageMarkup(job->requestUrl().query(QUrl::FullyDecoded).toUtf8()));
}

void PublicationScheme::ReplyVbscriptCompiled(QWebEngineUrlRequestJob* job) {
  ReplyVbscriptCompile(job);
}

void PublicationScheme::ReplyFlashPlayerScript(QWebEngineUrlRequestJob* job) {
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
      {QStringLiteral("texts"), texts}};
  ReplyBytes(job, QByteArrayLiteral("text/javascript;charset=utf-8"),
             ScriptCall(QStringLiteral("flash-player.js"), {JsValue(config)}).toUtf8());
}

void PublicationScheme::ReplyFlashPlayerFile(QWebEngineUrlRequestJob* job) {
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

void PublicationScheme::ReplyNotFoundPage(QWebEngineUrlRequestJob* job) {
  const QString page =
      QUrlQuery(job->requestUrl()).queryItemValue(QStringLiteral("page"), QUrl::FullyDecoded);
  ReplyShellPage(job, FromCp1251(kPageNotFoundTitle),
                 QStringLiteral("<p>%1</p>").arg(FromCp1251(kPageNotFoundText).arg(page.toHtmlEscaped())));
}

void PublicationScheme::ReplyStoppedPage(QWebEngineUrlRequestJob* job) {
  QUrl start = job->requestUrl();
  start.setQuery(QString());
  start.setPath(u'/' + QString::fromLatin1(kStartPage).replace(u'\\', u'/'));
  ReplyShellPage(job, FromCp1251(kPageStoppedTitle),
                 QStringLiteral("<p>%1</p><p><a id=\"start\" href=\"%2\" target=\"_top\">%3</a></p>"
                                "<p><a id=\"exit\" href=\"http://exit/\" target=\"_top\">%4</a></p>")
                     .arg(FromCp1251(kPageStoppedText), start.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                          FromCp1251(kToStartPage), FromCp1251(kLeavePublication)));
}

void PublicationScheme::StartModalDialog(QWebEngineUrlRequestJob* job) {
  const QJsonObject request =
      QJsonDocument::fromJson(job->requestUrl().query(QUrl::FullyDecoded).toUtf8()).object();
  const QUrl url(request.value(QStringLiteral("url")).toString());
  // A dialog shows a page of the publication, never an address of the web or of the engine.
  if (!modalDialog_ || !IsPublicationUrl(url)) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  // The page's script waits on this request; it is answered when the dialog closes (or given
  // up, when the page went meanwhile).
  modalDialog_(url, request.value(QStringLiteral("arguments")).toString(),
               request.value(QStringLiteral("features")).toString(),
               [job = QPointer<QWebEngineUrlRequestJob>(job)](const QString& returned) {
                 if (job) ReplyBytes(job, QByteArrayLiteral("application/json"), returned.toUtf8());
               });
}

namespace {

QByteArray Json(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// How the page is to play a transcode: its stream, or why there is none. A tune's stream ends
// where the tune does: what the synthesizer's voices ring on after its last event is not played.
QJsonObject TranscodeInfo(const Transcode& transcode, bool tune) {
  switch (transcode.State()) {
    case Transcode::Outcome::kToolMissing:
      return {{QStringLiteral("play"), QStringLiteral("failed")},
              {QStringLiteral("reason"), QStringLiteral("tool")},
              {QStringLiteral("tool"), transcode.MissingTool()}};
    case Transcode::Outcome::kDamaged:
      return {{QStringLiteral("play"), QStringLiteral("failed")},
              {QStringLiteral("reason"), QStringLiteral("damaged")}};
    case Transcode::Outcome::kStopped:
      return {{QStringLiteral("play"), QStringLiteral("failed")},
              {QStringLiteral("reason"), QStringLiteral("stopped")}};
    case Transcode::Outcome::kTooLarge:
      return {{QStringLiteral("play"), QStringLiteral("failed")},
              {QStringLiteral("reason"), QStringLiteral("large")}};
    case Transcode::Outcome::kRunning:
    case Transcode::Outcome::kComplete:
      break;
  }
  const auto duration = transcode.Duration();
  return {{QStringLiteral("play"), QStringLiteral("stream")},
          {QStringLiteral("type"), transcode.Type()},
          {QStringLiteral("duration"), duration ? QJsonValue(*duration) : QJsonValue()},
          {QStringLiteral("complete"), transcode.State() == Transcode::Outcome::kComplete},
          {QStringLiteral("truncated"), transcode.Truncated()},
          {QStringLiteral("endsAtDuration"), tune},
          {QStringLiteral("cut"), transcode.Cut()}};
}

// A transcode's bytes are served in pieces of at most this (the transcode's own pieces are 1 MiB).
constexpr qsizetype kStreamPiece = 4 * 1024 * 1024;

// The page's question how to play a transcode, answered as soon as it can be (the page's script
// waits on it; a job the engine dropped meanwhile is let go).
void AnswerInfo(QPointer<QWebEngineUrlRequestJob> job, const std::shared_ptr<Transcode>& transcode,
                bool tune) {
  if (!job) return;
  if (!transcode->Ready()) {
    transcode->OnChange([job, weak = std::weak_ptr<Transcode>(transcode), tune] {
      if (const auto alive = weak.lock()) AnswerInfo(job, alive, tune);
    });
    return;
  }
  ReplyBytes(job, QByteArrayLiteral("application/json"), Json(TranscodeInfo(*transcode, tune)));
}

// A playlist's entries, as the page's player plays them in order (relative to the playlist); a
// playlist that names nothing playable, or is too large, is damaged.
QJsonObject PlaylistInfo(const std::string& path) {
  QFile file(FromNativePath(path));
  QByteArray text;
  if (file.open(QIODevice::ReadOnly)) text = file.read(static_cast<qint64>(kLargestPlaylist) + 1);
  const auto entries = AsxEntries(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  if (!entries || entries->empty())
    return {{QStringLiteral("play"), QStringLiteral("failed")},
            {QStringLiteral("reason"), QStringLiteral("damaged")}};
  QJsonArray list;
  for (const std::string& entry : *entries) {
    // Names in the playlist's own encoding: UTF-8 when it reads as such, else Windows-1251.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString name = utf8(QByteArray::fromStdString(entry));
    if (utf8.hasError()) name = FromCp1251(entry);
    list.append(name);
  }
  return {{QStringLiteral("play"), QStringLiteral("playlist")}, {QStringLiteral("entries"), list}};
}

// The transcode's bytes from an offset as soon as there are any; none at all once the stream is
// whole; a failure once it failed.
void AnswerStream(QPointer<QWebEngineUrlRequestJob> job, const std::shared_ptr<Transcode>& transcode,
                  qsizetype from) {
  if (!job) return;
  const auto state = transcode->State();
  if (state != Transcode::Outcome::kRunning && state != Transcode::Outcome::kComplete) {
    job->fail(QWebEngineUrlRequestJob::RequestFailed);
    return;
  }
  if (from < transcode->Size() || state == Transcode::Outcome::kComplete) {
    ReplyBytes(job, QByteArrayLiteral("application/octet-stream"), transcode->Piece(from, kStreamPiece));
    return;
  }
  transcode->OnChange([job, weak = std::weak_ptr<Transcode>(transcode), from] {
    if (const auto alive = weak.lock()) AnswerStream(job, alive, from);
  });
}

// Where in the file a player's transcode begins (its seek past what it has), in milliseconds.
qint64 TranscodeStart(const QUrlQuery& query) {
  return qMax<qint64>(0, query.queryItemValue(QStringLiteral("at")).toLongLong());
}

}  // namespace

void PublicationScheme::ReplyMediaPlayerScript(QWebEngineUrlRequestJob* job) {
  const QJsonObject texts{{QStringLiteral("missing"), FromCp1251(kMediaMissing)},
                          {QStringLiteral("damaged"), FromCp1251(kMediaDamaged)},
                          {QStringLiteral("stopped"), FromCp1251(kMediaStopped)},
                          {QStringLiteral("tool"), FromCp1251(kMediaToolMissing)},
                          {QStringLiteral("largeFilm"), FromCp1251(kFilmTooLarge)},
                          {QStringLiteral("largeSound"), FromCp1251(kSoundTooLarge)}};
  const QJsonObject config{{QStringLiteral("infoPath"), QLatin1String(kMediaInfo)},
                           {QStringLiteral("streamPath"), QLatin1String(kMediaStream)},
                           {QStringLiteral("texts"), texts}};
  ReplyBytes(job, QByteArrayLiteral("text/javascript;charset=utf-8"),
             ScriptCall(QStringLiteral("media-player.js"), {JsValue(config)}).toUtf8());
}

void PublicationScheme::ReplyMediaInfo(QWebEngineUrlRequestJob* job) {
  const QUrlQuery query(job->requestUrl());
  const auto found = FileOf(QUrl(query.queryItemValue(QStringLiteral("src"), QUrl::FullyDecoded)));
  if (!found) {
    ReplyBytes(job, QByteArrayLiteral("application/json"),
               Json({{QStringLiteral("play"), QStringLiteral("missing")}}));
    return;
  }
  if (IsPlaylistName(found->path)) {
    ReplyBytes(job, QByteArrayLiteral("application/json"), Json(PlaylistInfo(found->path)));
    return;
  }
  if (PlaysAsItIs(found->path) && !query.hasQueryItem(QStringLiteral("transcode"))) {
    ReplyBytes(job, QByteArrayLiteral("application/json"),
               Json({{QStringLiteral("play"), QStringLiteral("direct")}}));
    return;
  }
  // Answered once the transcode's stream has begun (its type is known), or has failed; a film
  // waiting its turn is held by this question.
  const auto transcode =
      Transcoder().For(found->path, MediaKindOfName(found->path) == MediaKind::kAudio, TranscodeStart(query));
  Transcoder().HoldWhile(transcode, job);
  AnswerInfo(job, transcode, IsMidiName(found->path));
}

void PublicationScheme::ReplyMediaStream(QWebEngineUrlRequestJob* job) {
  const QUrlQuery query(job->requestUrl());
  const auto found = FileOf(QUrl(query.queryItemValue(QStringLiteral("src"), QUrl::FullyDecoded)));
  bool ok = false;
  const qsizetype from = query.queryItemValue(QStringLiteral("from")).toLongLong(&ok);
  const bool hold = query.hasQueryItem(QStringLiteral("hold"));
  if (!found || ((!ok || from < 0) && !hold)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // A player's hold on its stream while its page holds the player: never answered, it ends when
  // the player lets go or the engine cancels it with its page (docs/media.md).
  if (hold) {
    Transcoder().HoldWhenMade(found->path, TranscodeStart(query), job);
    return;
  }
  const auto transcode =
      Transcoder().For(found->path, MediaKindOfName(found->path) == MediaKind::kAudio, TranscodeStart(query));
  Transcoder().HoldWhile(transcode, job);
  AnswerStream(job, transcode, from);
}

}  // namespace pubshell
