// SPDX-License-Identifier: Apache-2.0
// What the media tests share (beside the content frame's helpers): films and tunes made for a
// publication, the players in them read and waited for, and the program's processes (its
// transcodes) found in /proc.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "tests/e2e/FrameHelpers.h"
#include "tests/e2e/Harness.h"

namespace pubshell::e2e {

// A page of markup, titled, with a paragraph #after below it (of afterStyle, a style attribute's
// value, when given).
QString MediaPage(const QString& title, const QString& markup, const QString& afterStyle = {});

// The screen's pixels of size around the centre of the element #id of the content frame.
QImage ScreenOf(Session& s, const QString& id, QSize size = QSize(320, 240));

// Runs ffmpeg (quiet, overwriting) with args; the test ends when it fails or takes longer than
// timeoutMs.
void RunFfmpeg(const QStringList& args, int timeoutMs = 120000);

// The lavfi picture MakeClip makes unless told otherwise: a moving test picture of 320x240.
inline const QString kTestPicture = QStringLiteral("testsrc2=s=320x240:r=25");
// MakeClip's picture for a clip of sound alone.
inline const QString kNoPicture;

// A clip of seconds made by ffmpeg as content/media/name: the lavfi picture given (none when
// empty) and a tone, in the codecs and container given (e.g. -c:v wmv2 -c:a wmav2).
void MakeClip(const Publication& pub, const QString& name, double seconds, const QStringList& codecs,
              const QString& picture = kTestPicture, int timeoutMs = 120000);

// A Standard MIDI File: a scale of eight quarter notes of a piano at 120 beats a minute, 4.0 s
// by its last event.
QByteArray ScaleTune();

// The <video> or <audio> inside the media element #id, as an expression of the content frame.
QString MediaOf(const QString& id);

// The media element #id's time, 0 before it has one.
double CurrentTime(Session& s, const QString& id);

// Waits until the media element #id plays past the time past; says how it stands when not.
[[nodiscard]] bool WaitForPlaying(Session& s, const QString& id, double past, int timeoutMs = 20000);

// The notice in the media element #id now; empty without one.
QString NoticeOf(Session& s, const QString& id);

// The notice in the media element #id once there (empty when none came in timeoutMs).
QString NoticeIn(Session& s, const QString& id, int timeoutMs = 15000);

// Every process this test's program started, at any depth (the engine's, the sandboxes', the
// transcodes'); not the test's own.
QList<qint64> DescendantProcesses();

// The command line of the process pid, its arguments each ended by a NUL; empty once it ended.
QByteArray CommandLineOf(qint64 pid);

// The transcodes of this test's program still running: its descendants whose command line names
// the sandbox's input file. Another program's transcodes on the machine are not counted.
int OwnTranscodes();

}  // namespace pubshell::e2e
