// SPDX-License-Identifier: Apache-2.0
// What holds a page's media to the program's memory budget, in the core: a Flash movie's
// declared inflated length, a transcode's memory shared between a MIDI tune's two tools, the
// sandbox's settings that keep an ordinary film within it, and the log that says a tool was
// refused memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pages/FlashMovie.h"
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

struct MovieHead {
  std::string bytes;
  std::optional<std::uint32_t> declared;
};

TEST(DeclaredMovieLengthTest, BytesFourToSevenLittleEndianOfAMovie) {
  const MovieHead heads[] = {
      {std::string("FWS\x08\x10\x00\x00\x00", 8), 16},
      {std::string("CWS\x08\x00\x00\x00\xC0", 8), 0xC0000000u},      // 3 GiB
      {std::string("ZWS\x0D\x01\x00\x00\x04xyz", 11), 0x04000001u},  // 64 MiB and a byte
      {std::string("CWS\x08\x00\x00", 6), std::nullopt},             // cut off
      {std::string("GIF89a\x00\x00", 8), std::nullopt},
      {std::string(), std::nullopt}};
  for (const auto& [bytes, declared] : heads) EXPECT_EQ(DeclaredMovieLength(bytes), declared) << bytes;
  EXPECT_GT(*DeclaredMovieLength(heads[2].bytes), kLargestMovie);
}

TEST(TranscodeMemoryTest, AMidiTunesToolsShareTheTranscodesMemory) {
  const auto args = TranscodeCommand(kTools, kMergedUsr, "/pub/tune.mid", true, true);
  const auto script = std::find(args.begin(), args.end(), "-c");
  ASSERT_NE(script, args.end());
  // Each side lowers its own limit before it runs; the two given are KiB and add up to the whole.
  EXPECT_NE((script + 1)->find("{ ulimit -d \"$5\" && exec \"$1\""), std::string::npos);
  EXPECT_NE((script + 1)->find("{ ulimit -d \"$6\" && exec \"$2\""), std::string::npos);
  const auto input = std::find(script, args.end(), "/media/input.mid");  // the script's $4
  ASSERT_NE(input, args.end());
  EXPECT_EQ(std::stoull(*(input + 1)) + std::stoull(*(input + 2)), kTranscodeMemory >> 10);
  EXPECT_EQ(std::stoull(*(input + 2)), kSoundEncoderMemory >> 10);
}

TEST(TranscodeMemoryTest, TheSandboxKeepsThreadsAndArenasFew) {
  const auto args = TranscodeCommand(kTools, kMergedUsr, "/pub/film.avi", false, false);
  EXPECT_TRUE(Has(args, {"--setenv", "MALLOC_ARENA_MAX", "2"}));
  EXPECT_TRUE(Has(args, {"--setenv", "OMP_NUM_THREADS", "1"}));
  EXPECT_TRUE(Has(args, {"-threads", "4", "-i", "/media/input.avi"}));
}

TEST(TranscodeMemoryTest, TheLogSaysWhenMemoryWasRefused) {
  const char* refused[] = {
      "[h264 @ 0x5642fa36fec0] h264_slice_header_init() failed\nError while decoding stream #0:0: Cannot "
      "allocate "
      "memory\n",
      "[libvpx @ 0x56474396ef40] Failed to initialize encoder: Memory allocation error\n",
      "libgomp: Thread creation failed: Resource temporarily unavailable\n",
      "terminate called after throwing an instance of 'std::bad_alloc'\n"};
  for (const char* log : refused) {
    EXPECT_TRUE(ReadTranscodeLog(log).outOfMemory) << log;
    EXPECT_TRUE(ReadTranscodeLog("Input #0, avi\n", log).outOfMemory) << log;  // said late, in the tail
  }
  EXPECT_FALSE(ReadTranscodeLog("Input #0, asf, from '/media/input.wmv':\n  Duration: 00:00:04.00\n"
                                "[asf @ 0x1] Packet 3 invalid\n")
                   .outOfMemory);
}

}  // namespace
}  // namespace pubshell
