// SPDX-License-Identifier: Apache-2.0
// The one reader of HTML tags, ASCII's case and blanks, and what the page transforms make of
// markup that is text (a raw-text element's, a comment's): the same, since they share the reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AsciiText.h"
#include "pages/ConditionalCompilation.h"
#include "pages/HtmlTags.h"
#include "pages/MediaMarkup.h"
#include "pages/PageEncoding.h"

namespace pubshell {
namespace {

// Every tag NextTag finds in html, written as name[attribute=value ...], and a raw-text
// element's text after a '|'.
std::string Tags(std::string_view html) {
  std::string out;
  for (auto tag = html::NextTag(html, 0); tag; tag = html::NextTag(html, tag->after)) {
    out += (out.empty() ? "" : " ") + tag->name + '[';
    for (std::size_t i = 0; i < tag->attributes.size(); ++i) {
      const html::Attribute& a = tag->attributes[i];
      out += (i ? " " : "") + a.name;
      EXPECT_TRUE(StartsWithNoCase(html, a.begin, a.name)) << "the attribute begins with its name";
      EXPECT_LT(a.begin, a.end);
      if (a.valueAt != std::string_view::npos) {
        out += '=' + a.value;
        EXPECT_EQ(html.substr(a.valueAt, a.value.size()), a.value) << "the value stands where it says";
        EXPECT_LE(a.valueAt + a.value.size(), a.end) << "the attribute ends past its value";
      } else {
        EXPECT_EQ(a.end - a.begin, a.name.size()) << "an attribute without a value is its name";
      }
    }
    out += ']';
    if (tag->textEnd != tag->end) out += '|' + std::string(html.substr(tag->end, tag->textEnd - tag->end));
  }
  return out;
}

struct TagCase {
  const char* name;
  const char* html;
  const char* tags;
};

void PrintTo(const TagCase& c, std::ostream* out) {
  *out << c.name;
}

class HtmlTagsTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(HtmlTagsTest, ReadsTagsAsTheParserDoes) {
  EXPECT_EQ(Tags(GetParam().html), GetParam().tags);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlTagsTest,
    ::testing::Values(
        TagCase{"names and attributes in any case, values as written",
                "<P Class=Big>x</P><IMG SRC=\"A.gif\">", "p[class=Big] /p[] img[src=A.gif]"},
        TagCase{"quoted and not, blanks around the equals sign, a value with '>' or a quote in it",
                "<a href = 'x.htm' title=\"1 > 0\" alt=it's data-x=\"say 'hi'\">",
                "a[href=x.htm title=1 > 0 alt=it's data-x=say 'hi']"},
        TagCase{"an attribute without a value, and a second of a name kept too", "<input checked id=a ID=b>",
                "input[checked id=a id=b]"},
        TagCase{"a slash between attributes and before '>'", "<br/><img/src=a.gif /><p / >",
                "br[] img[src=a.gif] p[]"},
        TagCase{"blanks are HTML's: a tab, a line feed, a form feed and a carriage return part attributes",
                "<a\thref=x\ntarget=y\fid=z\rclass=w>", "a[href=x target=y id=z class=w]"},
        TagCase{"a vertical tab is no blank of HTML", "<a href=x\vy>", "a[href=x\vy]"},
        TagCase{"comments are text, also one holding tags", "<!-- <embed src=a.swf> --><b>", "b[]"},
        TagCase{"script, style, textarea, title, xmp and noscript hold text up to their end tag, in any case",
                "<script><b>x</b></SCRIPT><style>a<i></style><textarea><script>y</script></textarea>"
                "<title><embed></title><xmp><p></xmp><noscript><img></noscript><u>",
                "script[]|<b>x</b> style[]|a<i> textarea[]|<script>y</script> title[]|<embed> xmp[]|<p> "
                "noscript[]|<img> u[]"},
        TagCase{"iframe, noembed and noframes hold text too: the fallbacks of frames and plug-ins",
                "<IFRAME src=a.htm><a href=x></iframe><noembed><img></noembed><noframes><body></noframes>",
                "iframe[src=a.htm]|<a href=x> noembed[]|<img> noframes[]|<body>"},
        TagCase{"a raw-text element ends only at its own end tag", "<script>a</scripts>b</script ><i>",
                "script[]|a</scripts>b i[]"},
        TagCase{"a raw-text element that never ends holds the rest", "<title>a<b>c", "title[]|a<b>c"},
        TagCase{"a '<' of text, a declaration, a tag that never ends",
                "a < b <!DOCTYPE html><1x> <i><a href='x", "i[]"},
        TagCase{"a declaration, a processing instruction and a \"</\" before no name are comments up to '>'",
                "<!x <a href=1>><?php <b>?><![if !IE]><i><![endif]></ <u>></<s>></><p>", "i[] p[]"},
        TagCase{"a tag that never ends holds the rest of the text", "<i><b title=\"it's <u>", "i[]"},
        TagCase{"an end tag's attributes are read, quotes and all", "</p title=\"<b>\"><i>",
                "/p[title=<b>] i[]"},
        TagCase{"a name runs up to a blank, a slash or '>'", "<a.b:c-d x=1><script-x>y</script-x>",
                "a.b:c-d[x=1] script-x[] /script-x[]"}));

TEST(HtmlTags, AnAttributeSpansFromItsNameToPastItsValue) {
  const std::string_view html = "<a HREF = 'x.htm' title=\"y\" alt=z checked>";
  const auto tag = html::ReadTag(html, 0);
  ASSERT_TRUE(tag);
  std::vector<std::string_view> written;
  for (const html::Attribute& a : tag->attributes) written.push_back(html.substr(a.begin, a.end - a.begin));
  EXPECT_EQ(written, (std::vector<std::string_view>{"HREF = 'x.htm'", "title=\"y\"", "alt=z", "checked"}));
}

TEST(AsciiText, CaseAndBlanksOfAsciiOnly) {
  EXPECT_EQ(LowerAscii("AbC-\xC0\xDF"), "abc-\xC0\xDF");  // 1251's capitals keep their case
  EXPECT_TRUE(StartsWithNoCase("x<SCRIPT>", 1, "<script"));
  EXPECT_FALSE(StartsWithNoCase("<scrip", 0, "<script"));
  EXPECT_FALSE(StartsWithNoCase("ab", 3, "a"));
  EXPECT_EQ(FindNoCase("a OBJECT b Object", "object", 3), 11u);
  EXPECT_EQ(FindNoCase("abc", "abcd"), std::string_view::npos);
  std::string blanks;
  for (int c = 0; c < 128; ++c)
    if (IsHtmlBlank(static_cast<char>(c))) blanks += static_cast<char>(c);
  EXPECT_EQ(blanks, "\t\n\f\r ");
  EXPECT_TRUE(IsScriptBlank('\v'));
  EXPECT_FALSE(IsHtmlBlank('\v'));
}

// Markup written as text inside an element: neither conditional compilation nor the plug-in
// rewrite may touch it, as the engine never runs or shows it as markup. Outside, both do.
struct TextCase {
  const char* name;
  const char* open;
  const char* close;
  bool isText;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

class MarkupAsTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MarkupAsTextTest, TheTransformsAgreeOnWhatIsMarkup) {
  const std::string page = std::string("<p>") + GetParam().open +
                           "<script>/*@cc_on document.write('ie') @*/</script>"
                           "<b onclick=\"/*@cc_on go() @*/\">x</b><embed src=\"a.swf\">" +
                           GetParam().close + "<p>after";
  const bool compiled = CompileConditionalsInPage(page) != page;
  const bool rewritten = RewritePluginMarkup(page, MediaPlayerScripts{}).has_value();
  EXPECT_EQ(compiled, !GetParam().isText) << "conditional compilation";
  EXPECT_EQ(rewritten, !GetParam().isText) << "the plug-in rewrite";
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkupAsTextTest,
                         ::testing::Values(TextCase{"in the body", "<div>", "</div>", false},
                                           TextCase{"in a textarea", "<textarea>", "</textarea>", true},
                                           TextCase{"in a title", "<TITLE>", "</TITLE>", true},
                                           TextCase{"in a style", "<style>", "</style>", true},
                                           TextCase{"in an xmp", "<xmp>", "</xmp>", true},
                                           TextCase{"in a noscript", "<noscript>", "</noscript>", true},
                                           TextCase{"in an iframe", "<iframe src=a.htm>", "</iframe>", true},
                                           TextCase{"in a noembed", "<noembed>", "</noembed>", true},
                                           TextCase{"in a noframes", "<noframes>", "</noframes>", true},
                                           TextCase{"in a comment", "<!--", "-->", true}));

TEST(MarkupAsTextTest, EventAttributesOfRealTagsCompileAroundText) {
  EXPECT_EQ(CompileConditionalsInPage("<title><i onclick='/*@cc_on a() @*/'></title>"
                                      "<i onclick='/*@cc_on x() @*/' title=\"/*@cc_on y() @*/\">"),
            "<title><i onclick='/*@cc_on a() @*/'></title><i onclick=' x() ' title=\"/*@cc_on y() @*/\">");
}

TEST(PageEncodingTags, AMetaInsideTextOrAfterTheBodyDeclaresNothing) {
  EXPECT_TRUE(DeclaresEncoding("<head><META HTTP-EQUIV=Content-Type CONTENT='text/html; CHARSET=koi8-r'>"));
  EXPECT_TRUE(DeclaresEncoding("<title>x</title><meta charset=utf-8>"));
  EXPECT_FALSE(DeclaresEncoding("<title><meta charset=utf-8></title>"));
  EXPECT_FALSE(DeclaresEncoding("<!-- <meta charset=utf-8> -->"));
  EXPECT_FALSE(DeclaresEncoding("<BODY><meta charset=utf-8>"));
}

}  // namespace
}  // namespace pubshell
