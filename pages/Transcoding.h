// SPDX-License-Identifier: Apache-2.0
// How a film or sound the web engine cannot play becomes one it can: Debian's ffmpeg (with
// fluidsynth first for MIDI) turns it into WebM (VP8 and Opus) written to its standard output,
// run inside a bubblewrap sandbox that has no network, sees the system's programs read-only
// and of the publication only that one file. Here: the command line, and what ffmpeg's log
// says of the input (pages/TranscodeCommand.h, pages/TranscodeLog.h), and what files declare
// of their length (pages/MediaDurations.h). The process itself is the platform's
// (platform/MediaTranscoder.h).
#pragma once

#include "pages/MediaDurations.h"
#include "pages/MediaFormats.h"
#include "pages/TranscodeCommand.h"
#include "pages/TranscodeLog.h"
