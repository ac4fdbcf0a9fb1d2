// SPDX-License-Identifier: Apache-2.0
// The era's plug-in markup as the shell rewrites it for its own players, and the media kinds of
// file names.
#include <gtest/gtest.h>

#include "pages/MediaFormats.h"
#include "pages/MediaMarkup.h"

namespace pubshell {
namespace {

struct Case {
  const char* name;
  const char* html;
  const char* rewritten;  // nullptr: left as it was
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const MediaPlayerScripts kScripts{"[F]", "[M]"};

class RewritePluginMarkupTest : public ::testing::TestWithParam<Case> {};

TEST_P(RewritePluginMarkupTest, RewritesWhatThePluginsPlayed) {
  const auto rewritten = RewritePluginMarkup(GetParam().html, kScripts);
  if (!GetParam().rewritten) {
    EXPECT_EQ(rewritten, std::nullopt);
    return;
  }
  ASSERT_TRUE(rewritten.has_value());
  EXPECT_EQ(*rewritten, GetParam().rewritten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewritePluginMarkupTest,
    ::testing::Values(
        Case{"a page without plug-ins", "<p>text <b>bold</b></p>", nullptr},
        Case{"Flash object with params in any case, its embed for other browsers",
             "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
             "codebase=\"http://x/swflash.cab\" "
             "WIDTH=\"320\" HEIGHT=240 id=\"intro\"><PARAM NAME=Movie VALUE=\"flash\\intro.swf\">"
             "<param name=\"quality\" value=\"high\"><EMBED src=\"flash/intro.swf\" quality=high "
             "NAME=\"intro\" pluginspage=\"http://x/\"></EMBED></OBJECT><p>after",
             "[F]<pubshell-flash data-source=\"flash\\intro.swf\" width=\"320\" height=\"240\" id=\"intro\" "
             "name=\"intro\" "
             "data-p-movie=\"flash\\intro.swf\" data-p-quality=\"high\"></pubshell-flash><p>after"},
        Case{"a lone embed of a movie, once announced",
             "<embed src='a.swf' width=10><embed type=\"application/x-shockwave-flash\" src=\"b\">",
             "[F]<pubshell-flash data-source=\"a.swf\" width=\"10\" data-p-src=\"a.swf\"></pubshell-flash>"
             "<pubshell-flash data-source=\"b\" data-p-type=\"application/x-shockwave-flash\" "
             "data-p-src=\"b\"></pubshell-flash>"},
        Case{"Media Player 7 object with its URL param: a film",
             "<object id=\"Player\" classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" width=320>"
             "<param name=\"URL\" value=\"video\\lesson.wmv\"><param name=\"autoStart\" "
             "value=\"false\"></object>",
             "[M]<pubshell-media data-kind=\"video\" data-source=\"video\\lesson.wmv\" id=\"Player\" "
             "width=\"320\" "
             "data-p-classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" data-p-url=\"video\\lesson.wmv\" "
             "data-p-autostart=\"false\"></pubshell-media>"},
        Case{"Media Player 6.4 object playing a sound",
             "<OBJECT ID=\"MediaPlayer1\" CLASSID=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\">"
             "<PARAM NAME=\"FileName\" VALUE=\"music.wma\"></OBJECT>",
             "[M]<pubshell-media data-kind=\"audio\" data-source=\"music.wma\" id=\"MediaPlayer1\" "
             "data-p-classid=\"CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95\" data-p-filename=\"music.wma\">"
             "</pubshell-media>"},
        Case{"RealPlayer's image window playing RealVideo, its embed for other browsers",
             "<OBJECT ID=\"video1\" CLASSID=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\" WIDTH=320 "
             "HEIGHT=240><PARAM NAME=\"SRC\" VALUE=\"media\\lecture.rm\"><PARAM NAME=\"CONTROLS\" "
             "VALUE=\"ImageWindow\"><EMBED SRC=\"media/lecture.rm\" TYPE=\"audio/x-pn-realaudio-plugin\">"
             "</OBJECT>",
             "[M]<pubshell-media data-kind=\"video\" data-source=\"media\\lecture.rm\" id=\"video1\" "
             "width=\"320\" height=\"240\" "
             "data-p-classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\" data-p-src=\"media\\lecture.rm\" "
             "data-p-controls=\"ImageWindow\" data-p-type=\"audio/x-pn-realaudio-plugin\"></pubshell-media>"},
        Case{"RealPlayer's embed of RealVideo is a film though its type says audio",
             "<embed src=\"clip.rm\" type=\"audio/x-pn-realaudio-plugin\" width=320 height=240>"
             "<embed src=\"voice.ra\" type=\"audio/x-pn-realaudio-plugin\">",
             "[M]<pubshell-media data-kind=\"video\" data-source=\"clip.rm\" width=\"320\" height=\"240\" "
             "data-p-src=\"clip.rm\" "
             "data-p-type=\"audio/x-pn-realaudio-plugin\"></pubshell-media><pubshell-media "
             "data-kind=\"audio\" data-source=\"voice.ra\" "
             "data-p-src=\"voice.ra\" data-p-type=\"audio/x-pn-realaudio-plugin\"></pubshell-media>"},
        Case{"an embed of a film, a background sound and a dynsrc image",
             "<embed src=\"FILM.AVI\" autostart=true><bgsound src=\"tune.mid\" loop=-1>"
             "<img dynsrc=\"clip.mpg\" src=\"still.gif\" loop=2>",
             "[M]<pubshell-media data-kind=\"video\" data-source=\"FILM.AVI\" data-p-src=\"FILM.AVI\" "
             "data-p-autostart=\"true\">"
             "</pubshell-media><pubshell-media data-kind=\"audio\" data-source=\"tune.mid\" "
             "data-p-src=\"tune.mid\" data-p-loop=\"-1\" "
             "data-p-autostart=\"true\" data-p-hidden=\"true\"></pubshell-media><pubshell-media "
             "data-kind=\"video\" data-source=\"clip.mpg\" data-p-src=\"clip.mpg\" "
             "data-p-poster=\"still.gif\" data-p-loop=\"2\" "
             "data-p-autostart=\"true\"></pubshell-media>"},
        Case{"markup inside a script, a comment or a textarea is text",
             "<script>document.write(\"<embed src='a.swf'>\")</script><!-- <embed src=b.swf> -->"
             "<textarea><embed src=c.swf></textarea>",
             nullptr},
        Case{"an object of another control, and an image without dynsrc",
             "<object classid=\"clsid:0002E559-0000-0000-C000-000000000046\"><param name=x value=1></object>"
             "<img src=\"a.gif\">",
             nullptr},
        Case{"an object that never ends is left to the engine",
             "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"><param name=movie value=a.swf>",
             nullptr},
        Case{"a quote inside a value survives", "<embed src='say \"hi\".swf'>",
             "[F]<pubshell-flash data-source=\"say &quot;hi&quot;.swf\" data-p-src=\"say "
             "&quot;hi&quot;.swf\"></pubshell-flash>"},
        Case{"a nested object belongs to its outer one",
             "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"><param name=movie value=a.swf>"
             "<object data=\"a.swf\" type=\"application/x-shockwave-flash\"><param name=movie value=z.swf>"
             "</object></object>x",
             "[F]<pubshell-flash data-source=\"a.swf\" data-p-movie=\"a.swf\"></pubshell-flash>x"},
        Case{"a tag that never closes is text", "<embed src=\"a.swf", nullptr},
        Case{"Media Player's URL before its src, whichever is written first",
             "<object classid=\"clsid:6BF52A52-394A-11d3-B153-00C04F79FAA6\"><param name=src value=b.wmv>"
             "<param name=URL value=a.wma></object>",
             "[M]<pubshell-media data-kind=\"audio\" data-source=\"a.wma\" "
             "data-p-classid=\"clsid:6BF52A52-394A-11d3-B153-00C04F79FAA6\" data-p-src=\"b.wmv\" "
             "data-p-url=\"a.wma\"></pubshell-media>"},
        Case{"6.4's FileName before its src, an empty one passed over",
             "<object classid=\"clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95\"><param name=URL value=\"\">"
             "<param name=src value=b.wmv><param name=FileName value=a.wmv></object>",
             "[M]<pubshell-media data-kind=\"video\" data-source=\"a.wmv\" "
             "data-p-classid=\"clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95\" data-p-url=\"\" "
             "data-p-src=\"b.wmv\" data-p-filename=\"a.wmv\"></pubshell-media>"}));

// pubtool check's scan takes the file the rewrite gives the player.
TEST(FindPluginMarkupTest, TheSourceIsThePlayersOne) {
  const auto found = FindPluginMarkup(
      "<object classid=\"clsid:6BF52A52-394A-11d3-B153-00C04F79FAA6\"><param name=src value=b.wmv>\n"
      "<param name=URL value=a.wmv></object>\n<object classid=\"clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95\">"
      "<param name=src value=d.wmv><param name=FileName value=c.wma></object>");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].source, "a.wmv");
  EXPECT_EQ(found[0].kind, MediaKind::kVideo);
  EXPECT_EQ(found[1].source, "c.wma");
  EXPECT_EQ(found[1].kind, MediaKind::kAudio);
  EXPECT_EQ(found[1].line, 3);
}

TEST(MayHoldPluginMarkupTest, LooksForEveryKindInAnyCase) {
  EXPECT_FALSE(MayHoldPluginMarkup("<p>plain</p>"));
  for (const char* html : {"<OBJECT", "<Embed", "<BGSOUND", "<img DynSrc=x>"})
    EXPECT_TRUE(MayHoldPluginMarkup(html)) << html;
}

TEST(MediaKindOfNameTest, ByExtensionInAnyCase) {
  EXPECT_EQ(MediaKindOfName("flash\\INTRO.SWF"), MediaKind::kFlash);
  EXPECT_EQ(MediaKindOfName("video/lesson.WMV?start=1"), MediaKind::kVideo);
  EXPECT_EQ(MediaKindOfName("tune.mid"), MediaKind::kAudio);
  EXPECT_EQ(MediaKindOfName("page.htm"), MediaKind::kNone);
  EXPECT_EQ(MediaKindOfName("dir.avi/file"), MediaKind::kNone);
  EXPECT_TRUE(PlaysAsItIs("a.MP3"));
  EXPECT_FALSE(PlaysAsItIs("a.wma"));
  EXPECT_TRUE(IsMidiName("A.RMI"));
  EXPECT_EQ(MediaKindOfName("LECTURE.RM"), MediaKind::kVideo);
  EXPECT_EQ(MediaKindOfName("voice.ra"), MediaKind::kAudio);
  EXPECT_FALSE(PlaysAsItIs("a.rm"));
  EXPECT_TRUE(IsPlaylistName("media\\FILMS.ASX"));
  EXPECT_TRUE(IsPlaylistName("tunes.wax"));
  EXPECT_FALSE(IsPlaylistName("film.asf"));
}

}  // namespace
}  // namespace pubshell
