// SPDX-License-Identifier: Apache-2.0
// What `pubtool check` says of the movies, films and sounds a page embeds, at the page's line;
// the media probe stands in for ffprobe, and inflation for zlib.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "pages/FlashMovie.h"
#include "tools/check/MediaCheck.h"

namespace pubshell::check {
namespace {

namespace fs = std::filesystem;

class FakeProbe final : public IMediaProbe {
 public:
  std::optional<std::vector<MediaStream>> Streams(const std::string& path) override {
    const auto found = streams.find(fs::path(path).filename().string());
    if (found == streams.end()) return std::nullopt;
    return found->second;
  }
  // "Inflates" by handing the data back: the tests' compressed movies are not compressed.
  Inflate Inflater() const override {
    return [](std::string_view data, std::size_t size) { return std::string(data.substr(0, size)); };
  }
  std::map<std::string, std::vector<MediaStream>> streams;
};

// A movie's first bytes: signature, version, length, a 5-bit rectangle of zeros, rate, count,
// and for version 8 and later its FileAttributes tag.
std::string Movie(const char* signature, int version, bool as3) {
  std::string movie = std::string(signature) + static_cast<char>(version) + std::string(4, '\0');
  movie += std::string("\x00\x00\x0C\x01\x00", 5);
  if (version >= 8)
    movie += std::string("\x44\x11", 2) + static_cast<char>(as3 ? 0x08 : 0x00) + std::string(3, '\0');
  return movie + std::string(8, '\0');
}

class MediaCheck : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pubshell-media-check-XXXXXX";
    dir_ = std::string(mkdtemp(pattern)) + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(dir_ + relative).parent_path());
    std::ofstream(dir_ + relative, std::ios::binary) << bytes;
  }
  // "page:line: severity: text" for each finding.
  std::vector<std::string> Findings() {
    CheckReport report;
    CheckMedia(PublicationFiles(dir_), probe_, report);
    std::vector<std::string> lines;
    for (const Finding& f : report.findings)
      lines.push_back(f.page + ":" + std::to_string(f.line) + ": " +
                      (f.severity == Severity::kWarning ? "warning"
                       : f.severity == Severity::kNote  ? "note"
                                                        : "error") +
                      ": " + f.message);
    return lines;
  }
  std::string dir_;
  FakeProbe probe_;
};

TEST_F(MediaCheck, EachMovieFilmAndSoundAtItsLine) {
  Write("content/flash/intro.swf", Movie("FWS", 8, false));
  Write("content/flash/game.swf", Movie("CWS", 9, true));
  Write("content/media/film.wmv", "asf");
  Write("content/media/song.mp3", "mp3");
  Write("content/media/bad.avi", "random");
  probe_.streams["film.wmv"] = {{"video", "wmv2"}, {"audio", "wmav2"}};
  probe_.streams["song.mp3"] = {{"audio", "mp3"}};
  Write("content/page.htm",
        "<html><body>\n"
        "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"><param name=Movie "
        "value=\"FLASH\\INTRO.SWF\">"
        "</object>\n"
        "<embed src=\"flash/game.swf\">\n"
        "<embed src=\"media/film.wmv\"><bgsound src=\"media/song.mp3\">\n"
        "<img dynsrc=\"media/bad.avi\">\n"
        "<embed src=\"media/gone.mid\">\n"
        "</body></html>");
  EXPECT_EQ(Findings(),
            (std::vector<std::string>{
                "content/page.htm:2: note: the Flash movie content/FLASH/INTRO.SWF (Flash 8, ActionScript "
                "1/2) plays in "
                "the shell's Flash player",
                "content/page.htm:3: warning: the Flash movie content/flash/game.swf (Flash 9) is "
                "ActionScript 3, which "
                "the shell's Flash player plays less fully than ActionScript 1 and 2: try it in the shell",
                "content/page.htm:4: note: content/media/film.wmv (video wmv2, audio wmav2) is transcoded to "
                "WebM by "
                "ffmpeg as it plays",
                "content/page.htm:4: note: content/media/song.mp3 (audio mp3) plays as it is",
                "content/page.htm:5: warning: no decoder reads content/media/bad.avi: the reader sees a "
                "notice where it "
                "would play",
                "content/page.htm:6: warning: the film or sound content/media/gone.mid is missing: the "
                "reader sees a "
                "notice in its place"}));
}

// RealPlayer's objects and Media Player's playlists: their films are checked as any other.
TEST_F(MediaCheck, RealMediaAndAPlaylistsEntries) {
  Write("content/media/lecture.rm", "rmf");
  Write("content/media/list.asx",
        "<ASX><ENTRY><REF HREF=\"part1.wmv\"/></ENTRY><ENTRY><REF "
        "HREF=\"..\\other\\gone.wmv\"/></ENTRY></ASX>");
  Write("content/media/part1.wmv", "asf");
  Write("content/media/web.asx", "<ASX><ENTRY><REF HREF=\"mms://server/live\"/></ENTRY></ASX>");
  probe_.streams["lecture.rm"] = {{"video", "rv20"}, {"audio", "cook"}};
  probe_.streams["part1.wmv"] = {{"video", "wmv2"}};
  Write("content/page.htm",
        "<html><body>\n"
        "<object id=v classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\"><param name=SRC "
        "value=\"media\\lecture.rm\">"
        "</object>\n"
        "<object classid=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\"><param name=FileName "
        "value=media/list.asx>"
        "</object>\n"
        "<embed src=\"media/web.asx\">\n"
        "</body></html>");
  EXPECT_EQ(
      Findings(),
      (std::vector<std::string>{
          "content/page.htm:2: note: content/media/lecture.rm (video rv20, audio cook) is transcoded to WebM "
          "by "
          "ffmpeg as it plays",
          "content/page.htm:3: note: the playlist content/media/list.asx plays its 2 entries in order",
          "content/page.htm:3: note: content/media/part1.wmv (video wmv2) is transcoded to WebM by ffmpeg as "
          "it "
          "plays",
          "content/page.htm:3: warning: the playlist content/media/list.asx's entry content/other/gone.wmv "
          "is "
          "missing: the player passes over it to the next",
          "content/page.htm:4: warning: the playlist content/media/web.asx names no film or sound of the "
          "publication: the reader sees a notice in its place"}));
}

TEST_F(MediaCheck, APageWithoutMediaHasNoFindings) {
  Write("content/page.htm",
        "<html><body><p>text</p><script>document.write('<embed src=a.swf>')</script></body></html>");
  EXPECT_TRUE(Findings().empty());
}

TEST(ReadFlashHeaderTest, VersionsAndActionScript) {
  const Inflate none;
  const auto eight = ReadFlashHeader(Movie("FWS", 8, false), none);
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->version, 8);
  EXPECT_FALSE(eight->actionScript3);
  EXPECT_TRUE(ReadFlashHeader(Movie("FWS", 9, true), none)->actionScript3);
  EXPECT_TRUE(ReadFlashHeader(Movie("ZWS", 13, false), none)->actionScript3);
  EXPECT_EQ(ReadFlashHeader(Movie("CWS", 8, false), none), std::nullopt);  // no inflation at hand
  EXPECT_EQ(ReadFlashHeader("", none), std::nullopt);
  EXPECT_EQ(ReadFlashHeader("GIF89a....", none), std::nullopt);
}

}  // namespace
}  // namespace pubshell::check
