// SPDX-License-Identifier: Apache-2.0
// The transcode's command (the sandbox around ffmpeg), what its log tells, and the lengths
// media files declare.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pages/Transcoding.h"

namespace pubshell {
namespace {

const TranscodeTools kTools{"/usr/bin/bwrap", "/usr/bin/ffmpeg", "/usr/bin/fluidsynth",
                            "/usr/share/sounds/sf2/gm.sf2"};
const SystemLayout kMergedUsr{{{"/lib", "usr/lib"}, {"/bin", "usr/bin"}}, {}};

bool Has(const std::vector<std::string>& args, std::initializer_list<const char*> run) {
  const std::vector<std::string> wanted(run.begin(), run.end());
  return std::search(args.begin(), args.end(), wanted.begin(), wanted.end()) != args.end();
}

TEST(TranscodeCommandTest, FfmpegSeesOnlyTheOneFileAndNoNetwork) {
  const auto args = TranscodeCommand(kTools, kMergedUsr, "/pub/Video/Lesson One.WMV", false, false);
  EXPECT_EQ(args.front(), "/usr/bin/bwrap");
  EXPECT_TRUE(Has(args, {"--unshare-all"}));  // network, users, processes...
  EXPECT_TRUE(Has(args, {"--cap-drop", "ALL"}));
  EXPECT_TRUE(Has(args, {"--ro-bind", "/usr", "/usr"}));
  EXPECT_TRUE(Has(args, {"--symlink", "usr/lib", "/lib"}));
  // The publication's file, whatever its name, read-only under a name of the sandbox's own.
  EXPECT_TRUE(Has(args, {"--ro-bind", "/pub/Video/Lesson One.WMV", "/media/input.wmv"}));
  EXPECT_TRUE(Has(args, {"--", "/usr/bin/ffmpeg"}));
  EXPECT_TRUE(Has(args, {"-i", "/media/input.wmv"}));
  EXPECT_TRUE(Has(args, {"-f", "webm"}));
  EXPECT_EQ(args.back(), "pipe:1");
  EXPECT_FALSE(Has(args, {"/bin/sh"}));
  // Nothing else of the publication's folder is there.
  EXPECT_EQ(
      std::count_if(args.begin(), args.end(), [](const std::string& a) { return a.rfind("/pub", 0) == 0; }),
      1);
}

TEST(TranscodeCommandTest, MidiNamesAreArgumentsOfAFixedScript) {
  const auto args = TranscodeCommand(kTools, kMergedUsr, "/pub/a\"; rm -rf ~; \".mid", true, true);
  const auto script = std::find(args.begin(), args.end(), "-c");
  ASSERT_NE(script, args.end());
  const std::string& text = *(script + 1);
  EXPECT_EQ(text.find("rm"), std::string::npos);
  EXPECT_NE(text.find("\"$1\""), std::string::npos);
  EXPECT_TRUE(Has(args, {"sh", "/usr/bin/fluidsynth", "/usr/bin/ffmpeg", "/usr/share/sounds/sf2/gm.sf2",
                         "/media/input.mid"}));
  EXPECT_FALSE(Has(args, {"-c:v"}));  // sound only
}

TEST(TranscodeCommandTest, ToolsOutsideUsrAreBoundToo) {
  TranscodeTools tools = kTools;
  tools.ffmpeg = "/opt/ffmpeg/bin/ffmpeg";
  const auto args = TranscodeCommand(tools, kMergedUsr, "/pub/a.avi", false, false);
  EXPECT_TRUE(Has(args, {"--ro-bind", "/opt/ffmpeg/bin/ffmpeg", "/opt/ffmpeg/bin/ffmpeg"}));
}

// Threads never more than the cores (libvpx's encoder spins on threads it lacks cores for, so it
// has one or two), the decoder's at most four (the memory budget's measure).
TEST(TranscodeSpeedTest, ThreadsFitTheCoresTheProgramMayUse) {
  struct Row {
    int cores, decode, encode, cpuUsed;
  };
  for (const Row& row : {Row{0, 1, 1, 12}, Row{1, 1, 1, 12}, Row{2, 2, 1, 12}, Row{3, 3, 1, 8},
                         Row{4, 4, 2, 8}, Row{5, 4, 2, 8}, Row{64, 4, 2, 8}}) {
    const TranscodeSpeed speed = SpeedFor(row.cores);
    EXPECT_EQ(speed.decodeThreads, row.decode) << row.cores;
    EXPECT_EQ(speed.encodeThreads, row.encode) << row.cores;
    EXPECT_EQ(speed.cpuUsed, row.cpuUsed) << row.cores;
    const auto args = TranscodeCommand(kTools, kMergedUsr, "/pub/a.avi", false, false, {row.cores, 0});
    EXPECT_TRUE(Has(args, {"-threads", std::to_string(row.decode).c_str(), "-i", "/media/input.avi"}))
        << row.cores;
    EXPECT_TRUE(Has(args, {"-threads", std::to_string(row.encode).c_str()})) << row.cores;
    EXPECT_TRUE(Has(args, {"-cpu-used", std::to_string(row.cpuUsed).c_str()})) << row.cores;
  }
}

// A transcode from a time seeks the input there, before reading it; from the start it does not.
TEST(TranscodeCommandTest, AStartTimeSeeksTheInput) {
  const auto from = TranscodeCommand(kTools, kMergedUsr, "/pub/a.avi", false, false, {2, 1440.5});
  const auto seek = std::find(from.begin(), from.end(), "-ss");
  ASSERT_NE(seek, from.end());
  EXPECT_DOUBLE_EQ(std::stod(*(seek + 1)), 1440.5);
  EXPECT_LT(seek, std::find(from.begin(), from.end(), "-i"));
  EXPECT_FALSE(Has(TranscodeCommand(kTools, kMergedUsr, "/pub/a.avi", false, false), {"-ss"}));
  // A tune's synthesizer cannot seek: its encoder drops the samples before the time.
  const auto tune = TranscodeCommand(kTools, kMergedUsr, "/pub/a.mid", true, true, {2, 30});
  EXPECT_TRUE(Has(tune, {"-ss", std::to_string(30.0).c_str(), "-f", "s16le"}));
}

TEST(MissingToolTest, NamesTheFirstOneLacking) {
  TranscodeTools tools = kTools;
  EXPECT_EQ(MissingTool(tools, true), "");
  tools.fluidsynth.clear();
  EXPECT_EQ(MissingTool(tools, false), "");
  EXPECT_EQ(MissingTool(tools, true), "fluidsynth");
  tools.bwrap.clear();
  EXPECT_EQ(MissingTool(tools, false), "bubblewrap");
}

constexpr char kLog[] =
    "Input #0, avi, from '/media/input.avi':\n"
    "  Duration: 00:05:00.04, start: 0.000000, bitrate: 1079 kb/s\n"
    "  Stream #0:0: Video: mpeg4 (Simple Profile) (DIVX / 0x58564944), yuv420p, 640x480\n"
    "  Stream #0:1: Audio: mp3 (U[0][0][0] / 0x0055), 44100 Hz, mono, fltp, 64 kb/s\n"
    "Stream mapping:\n"
    "  Stream #0:0 -> #0:0 (mpeg4 (native) -> vp8 (libvpx))\n"
    "  Stream #0:1 -> #0:1 (mp3 (mp3float) -> opus (libopus))\n"
    "Output #0, webm, to 'pipe:1':\n";

TEST(ReadTranscodeLogTest, ReadsTheLengthTheStreamsAndTheProgress) {
  const TranscodeLog log =
      ReadTranscodeLog(kLog, "frame= 7501 fps=250 q=9.0 Lsize=   40020kB time=00:04:59.98 bitrate");
  ASSERT_TRUE(log.duration);
  EXPECT_DOUBLE_EQ(*log.duration, 300.04);
  EXPECT_TRUE(log.video);
  EXPECT_TRUE(log.audio);
  EXPECT_TRUE(log.outputOpened);
  EXPECT_FALSE(log.sandboxFailed);
  EXPECT_EQ(StreamType(log), "video/webm; codecs=\"vp8, opus\"");
  EXPECT_FALSE(EndedShort(log.duration, log.reached));
  const TranscodeLog cut = ReadTranscodeLog(kLog, "frame=  112 time=00:00:04.56 bitrate");
  ASSERT_TRUE(cut.reached);
  EXPECT_DOUBLE_EQ(*cut.reached, 4.56);
  EXPECT_TRUE(EndedShort(cut.duration, cut.reached));
  EXPECT_TRUE(EndedShort(10.0, cut.reached));  // the length the file declares, where ffmpeg says N/A
}

TEST(ReadTranscodeLogTest, SoundOnlyAndTheSandboxsFailure) {
  const TranscodeLog sound = ReadTranscodeLog(
      "  Duration: N/A, start: 0.0\nStream mapping:\n  Stream #0:0 -> #0:0 (wmav2 (native) -> opus "
      "(libopus))\n");
  EXPECT_FALSE(sound.duration);
  EXPECT_EQ(StreamType(sound), "audio/webm; codecs=\"opus\"");
  EXPECT_FALSE(EndedShort(sound.duration, 1.0));
  EXPECT_TRUE(ReadTranscodeLog("bwrap: No permissions to creating new namespace\n").sandboxFailed);
  // A clock too long to be one (found by the fuzz target: it overflowed).
  EXPECT_FALSE(ReadTranscodeLog("  Duration: 3333333333:00:00.00, start").duration);
  EXPECT_FALSE(ReadTranscodeLog("", "time=00:00:1234567.5").reached);
  // A clock too long to be one (found by the fuzz target: it overflowed).
  EXPECT_FALSE(ReadTranscodeLog("  Duration: 3333333333:00:00.00, start").duration);
  EXPECT_FALSE(ReadTranscodeLog("", "time=00:00:1234567.5").reached);
}

// A format 0 file, 480 ticks a beat: a beat of the default tempo, then tempo 250000 (twice as
// fast), then 4 more beats: 0.5 s + 1 s.
std::string Midi() {
  std::string track = std::string("\x00\xC0\x00", 3);
  track += std::string("\x83\x60\x90\x3C\x64", 5);          // after a beat, note on
  track += std::string("\x00\xFF\x51\x03\x03\xD0\x90", 7);  // tempo 250000
  track += std::string("\x8F\x00\x3C\x00", 4);              // 1920 ticks later, note off (running status)
  track += std::string("\x00\xFF\x2F\x00", 4);
  std::string file = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 14) + "MTrk";
  for (int shift : {24, 16, 8, 0}) file += static_cast<char>((track.size() >> shift) & 0xFF);
  return file + track;
}

TEST(MidiDurationTest, FollowsTheTempoMap) {
  const auto seconds = MidiDuration(Midi());
  ASSERT_TRUE(seconds);
  EXPECT_NEAR(*seconds, 1.5, 1e-9);
  EXPECT_EQ(MidiDuration("RIFF...."), std::nullopt);
  EXPECT_EQ(MidiDuration(Midi().substr(0, 20)), std::nullopt);
}

// The tune's length is its last event's; what the last notes ring on is not part of it. A tune
// of eight beats of 480 ticks at 120 beats a minute is 4 s, whatever comes after its end.
TEST(MidiDurationTest, EndsAtTheLastEvent) {
  std::string track = std::string("\x00\xFF\x51\x03\x07\xA1\x20", 7);
  for (int beat = 0; beat < 8; ++beat) track += std::string("\x00\x90\x3C\x64\x83\x60\x80\x3C\x00", 9);
  track += std::string("\x00\xFF\x2F\x00", 4);
  std::string file = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 14) + "MTrk";
  for (int shift : {24, 16, 8, 0}) file += static_cast<char>((track.size() >> shift) & 0xFF);
  const auto seconds = MidiDuration(file + track);
  ASSERT_TRUE(seconds);
  EXPECT_NEAR(*seconds, 4.0, 1e-9);
}

// What a synthesizer makes silence of: the player says so instead of "playing" for ever.
TEST(HoldsNoTuneTest, EmptyOrNoteless) {
  const std::string noteless = std::string("MThd\x00\x00\x00\x06\x00\x01\x00\x01\x00\x60", 14) +
                               std::string("MTrk\x00\x00\x00\x04\x00\xFF\x2F\x00", 12);
  EXPECT_TRUE(HoldsNoTune("EMPTY.MID", ""));
  EXPECT_TRUE(HoldsNoTune("a.mid", "random bytes, no header"));
  EXPECT_TRUE(HoldsNoTune("a.mid", noteless));
  EXPECT_FALSE(HoldsNoTune("a.mid", Midi()));
  EXPECT_FALSE(HoldsNoTune("a.rmi", "RIFF\x10\x00\x00\x00RMIDdata"));
  // A truncated header is read by the synthesizer as it can.
  EXPECT_FALSE(HoldsNoTune("a.mid", Midi().substr(0, 20)));
  EXPECT_FALSE(HoldsNoTune("EMPTY.WMV", ""));
}

// An AVI's pictures are made at its one rate, its empty chunks filled; other containers keep
// their pictures' own times.
TEST(TranscodeCommandTest, AnAvisHolesAreFilled) {
  EXPECT_TRUE(
      Has(TranscodeCommand(kTools, kMergedUsr, "/pub/film.AVI", false, false), {"-fps_mode:v", "cfr"}));
  EXPECT_TRUE(
      Has(TranscodeCommand(kTools, kMergedUsr, "/pub/film.divx", false, false), {"-fps_mode:v", "cfr"}));
  for (const char* other : {"/pub/film.wmv", "/pub/avi/film.mpg", "/pub/film.avi.rm"})
    EXPECT_FALSE(Has(TranscodeCommand(kTools, kMergedUsr, other, false, false), {"-fps_mode:v"})) << other;
  EXPECT_FALSE(Has(TranscodeCommand(kTools, kMergedUsr, "/pub/sound.avi", false, true), {"-fps_mode:v"}));
}

TEST(AsfDurationTest, PlayLengthLessThePreroll) {
  std::string head("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
  head += std::string(14, '\0');
  head += std::string("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
  head += std::string(8 + 16 + 8 + 8 + 8, '\0');
  const auto little = [](std::uint64_t v) {
    std::string out;
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  head += little(131460000) + little(100460000) + little(3100);  // 13.146 s, preroll 3.1 s
  const auto seconds = DeclaredDuration("FILM.WMV", head);
  ASSERT_TRUE(seconds);
  EXPECT_NEAR(*seconds, 10.046, 1e-9);
  EXPECT_EQ(AsfDuration(head.substr(0, head.size() - 4)), std::nullopt);
  EXPECT_EQ(DeclaredDuration("FILM.AVI", "RIFF"), std::nullopt);
}

}  // namespace
}  // namespace pubshell
