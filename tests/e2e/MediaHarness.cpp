// SPDX-License-Identifier: Apache-2.0
#include "tests/e2e/MediaHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTest>

namespace pubshell::e2e {

QString MediaPage(const QString& title, const QString& markup, const QString& afterStyle) {
  const QString after = afterStyle.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(afterStyle);
  return QStringLiteral(
             "<html><head><title>%1</title></head><body style=\"margin:0\">%2"
             "<p id=\"after\"%3>after</p></body></html>")
      .arg(title, markup, after);
}

QImage ScreenOf(Session& s, const QString& id, QSize size) {
  const QPoint centre = s.page.CentreOf(kFrame, u'#' + id);
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  return screen.copy(QRect(centre - QPoint(size.width() / 2, size.height() / 2), size));
}

void RunFfmpeg(const QStringList& args, int timeoutMs) {
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + args);
  if (!ffmpeg.waitForFinished(timeoutMs) || ffmpeg.exitCode() != 0)
    qFatal("ffmpeg failed: %s", ffmpeg.readAllStandardError().constData());
}

void MakeClip(const Publication& pub, const QString& name, double seconds, const QStringList& codecs,
              const QString& picture, int timeoutMs) {
  QStringList args;
  if (!picture.isEmpty())
    args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
         << QStringLiteral("%1:d=%2").arg(picture).arg(seconds);
  args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
       << QStringLiteral("sine=f=440:d=%1").arg(seconds);
  args << codecs << pub.Dir() + QStringLiteral("content/media/") + name;
  QDir().mkpath(pub.Dir() + QStringLiteral("content/media"));
  RunFfmpeg(args, timeoutMs);
}

QByteArray ScaleTune() {
  QByteArray track = QByteArray::fromHex("00FF510307A120");  // tempo: 500000 us a beat
  track += QByteArray::fromHex("00C000");                    // piano
  for (int note : {60, 62, 64, 65, 67, 69, 71, 72}) {
    track += QByteArray::fromHex("0090") + static_cast<char>(note) + static_cast<char>(100);
    // 480 ticks on, then off.
    track += QByteArray::fromHex("8360") + static_cast<char>(0x80) + static_cast<char>(note) + '\0';
  }
  track += QByteArray::fromHex("00FF2F00");
  // MThd, format 0, 1 track, 480 ticks a beat.
  QByteArray file = QByteArray::fromHex("4D546864000000060000000101E0") + "MTrk";
  const quint32 length = static_cast<quint32>(track.size());
  for (int shift : {24, 16, 8, 0}) file += static_cast<char>((length >> shift) & 0xFF);
  return file + track;
}

QString MediaOf(const QString& id) {
  return QStringLiteral("document.getElementById('%1').querySelector('video,audio')").arg(id);
}

double CurrentTime(Session& s, const QString& id) {
  return FrameEval(s, QStringLiteral("(%1 || {}).currentTime || 0").arg(MediaOf(id))).toDouble();
}

bool WaitForPlaying(Session& s, const QString& id, double past, int timeoutMs) {
  const bool playing = QTest::qWaitFor(
      [&] {
        return FrameEval(s, QStringLiteral("(%1 || {}).currentTime > %2").arg(MediaOf(id)).arg(past)) ==
               QLatin1String("true");
      },
      timeoutMs);
  if (!playing)
    qWarning("not playing past %g: at %g, %s", past, CurrentTime(s, id),
             qPrintable(FrameEval(
                 s, QStringLiteral("(function (e, m) { return e.outerHTML + ' state ' + "
                                   "(m && [m.readyState, m.networkState, m.error && m.error.message, m.src, "
                                   "m.buffered.length && m.buffered.end(0)]); })"
                                   "(document.getElementById('%1'), %2)")
                        .arg(id, MediaOf(id)))));
  return playing;
}

QString NoticeOf(Session& s, const QString& id) {
  return FrameEval(
      s, QStringLiteral("(document.querySelector('#%1 .pubshell-media-notice') || {}).textContent || ''")
             .arg(id));
}

QString NoticeIn(Session& s, const QString& id, int timeoutMs) {
  QString text;
  (void)QTest::qWaitFor(
      [&] {
        text = NoticeOf(s, id);
        return !text.isEmpty();
      },
      timeoutMs);
  return text;
}

QList<qint64> DescendantProcesses() {
  QHash<qint64, qint64> parentOf;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (!isPid) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;  // ended meanwhile
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const QByteArray fields = stat.readAll();
    const QList<QByteArray> afterName = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
    if (afterName.size() >= 2) parentOf.insert(pid, afterName[1].toLongLong());
  }
  const qint64 self = QCoreApplication::applicationPid();
  QList<qint64> descendants;
  for (auto at = parentOf.cbegin(); at != parentOf.cend(); ++at)
    for (qint64 up = at.value(); up > 1; up = parentOf.value(up))
      if (up == self) {
        descendants << at.key();
        break;
      }
  return descendants;
}

QByteArray CommandLineOf(qint64 pid) {
  QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
  return cmdline.open(QIODevice::ReadOnly) ? cmdline.readAll() : QByteArray();
}

int OwnTranscodes() {
  int count = 0;
  for (qint64 pid : DescendantProcesses())
    if (CommandLineOf(pid).contains("/media/input")) ++count;
  return count;
}

}  // namespace pubshell::e2e
