// SPDX-License-Identifier: Apache-2.0
// Windows Media playlists as the shell reads them: the entries in order, each its first
// reference that stays inside the publication.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pages/AsxPlaylist.h"

namespace pubshell {
namespace {

using Entries = std::vector<std::string>;

struct Case {
  const char* name;
  std::string text;
  std::optional<Entries> entries;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class AsxEntriesTest : public ::testing::TestWithParam<Case> {};

TEST_P(AsxEntriesTest, ReadsTheEntriesInOrder) {
  EXPECT_EQ(AsxEntries(GetParam().text), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AsxEntriesTest,
    ::testing::Values(
        Case{"two entries as Media Player pages wrote them",
             "<ASX version=\"3.0\">\r\n<TITLE>Lesson</TITLE>\r\n<ENTRY><REF HREF=\"film.wmv\"/></ENTRY>\r\n"
             "<ENTRY><TITLE>Two</TITLE><REF HREF=\"media\\part2.asf\" /></ENTRY></ASX>",
             Entries{"film.wmv", "media/part2.asf"}},
        Case{"tags and attributes in any case, quotes of either kind or none, entities",
             "<asx><Entry><ref href='a&amp;b.wmv'></Entry><entry><REF Href=c.wma></entry></asx>",
             Entries{"a&b.wmv", "c.wma"}},
        Case{"an entry's later references are its fallbacks",
             "<ASX><ENTRY><REF HREF=\"one.wmv\"/><REF HREF=\"two.wmv\"/></ENTRY></ASX>", Entries{"one.wmv"}},
        Case{"references that lead outside are passed over; a fallback inside stands in",
             "<ASX><ENTRY><REF HREF=\"mms://server/live\"/><REF HREF=\"local.wmv\"/></ENTRY>"
             "<ENTRY><REF HREF=\"http://example.com/a.wmv\"/></ENTRY><ENTRY><REF HREF=\"C:\\films\\a.wmv\"/>"
             "</ENTRY><ENTRY><REF HREF=\"\\\\server\\share\\a.wmv\"/></ENTRY><ENTRY><REF "
             "HREF=\"file:///etc/passwd\"/>"
             "</ENTRY><ENTRY><REF HREF=\"/media/root.wmv\"/></ENTRY></ASX>",
             Entries{"local.wmv", "/media/root.wmv"}},
        Case{"a playlist inside a playlist is not followed",
             "<ASX><ENTRY><REF HREF=\"more.asx\"/></ENTRY><ENTRY><REF HREF=\"a.wmv\"/></ENTRY></ASX>",
             Entries{"a.wmv"}},
        Case{"references outside an entry, in a comment, or empty count for nothing",
             "<ASX><REF HREF=\"loose.wmv\"/><!-- <ENTRY><REF HREF=\"hidden.wmv\"/></ENTRY> -->"
             "<ENTRY><REF HREF=\"  \"/></ENTRY></ASX>",
             Entries{}},
        Case{"no ASX at all", "#EXTM3U\nfilm.wmv\n", std::nullopt},
        Case{"an unclosed tag ends the reading", "<ASX><ENTRY><REF HREF=\"a.wmv", Entries{"a.wmv"}},
        Case{"larger than a playlist may be",
             "<ASX>" + std::string(kLargestPlaylist, ' ') + "<ENTRY><REF HREF=\"a.wmv\"/></ENTRY></ASX>",
             std::nullopt}));

TEST(AsxEntriesTest, TakesAtMostSoManyEntries) {
  std::string text = "<ASX>";
  for (std::size_t i = 0; i < kMostPlaylistEntries + 5; ++i)
    text += "<ENTRY><REF HREF=\"f" + std::to_string(i) + ".wmv\"/></ENTRY>";
  const auto entries = AsxEntries(text + "</ASX>");
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), kMostPlaylistEntries);
  EXPECT_EQ(entries->back(), "f" + std::to_string(kMostPlaylistEntries - 1) + ".wmv");
}

}  // namespace
}  // namespace pubshell
