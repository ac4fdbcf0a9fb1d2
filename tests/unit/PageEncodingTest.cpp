// SPDX-License-Identifier: Apache-2.0
// Which pages say how they are encoded, and which documents go to the desktop's opener.
#include <gtest/gtest.h>

#include "pages/PageEncoding.h"
#include "shell/DocumentTypes.h"
#include "tools/check/LinkCheck.h"

namespace pubshell {
namespace {

TEST(PageEncoding, OnlyADeclarationBeforeTheBodyCounts) {
  struct Case {
    const char* name;
    std::string head;
    bool declared;
  };
  for (const Case& c : {
           Case{"short page, nothing declared", "\xC4\xE0", false},
           Case{"plain page", "<html><head><title>\xC4\xE0</title></head><body>\xC4\xE0</body></html>",
                false},
           Case{"utf-8 byte-order mark", "\xEF\xBB\xBF\xD0\x94", true},
           Case{"utf-16 byte-order mark", std::string("\xFF\xFE\x14\x04", 4), true},
           Case{"meta charset", "<html><head><META CHARSET=\"utf-8\"></head>", true},
           Case{"http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">",
                true},
           Case{"meta without charset", "<meta name=\"author\" content=\"x\"><body>", false},
           Case{"charset only in the body", "<html><body><meta charset=\"utf-8\">", false},
           Case{"xml declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?><html>", true},
           Case{"declaration beyond the scan",
                std::string(kEncodingDeclarationScan, ' ') + "<meta charset=utf-8>", false},
       }) {
    EXPECT_EQ(DeclaresEncoding(c.head), c.declared) << c.name;
  }
}

TEST(DocumentTypes, OnlyListedDocumentsInAnyCase) {
  for (const char* handed :
       {"/p/a.doc", "/p/A.DOC", "/p/x.Xlsx", "/p/c\\d.ppt", "/p/archive.zip", "/p/v.AVI"})
    EXPECT_TRUE(IsHandedOverDocument(handed)) << handed;
  for (const char* kept :
       {"/p/a.htm", "/p/a.pdf", "/p/setup.exe", "/p/run.sh", "/p/app.desktop", "/p/a.doc.exe", "/p/doc",
        "/p/a.doc/x", "/p/x.js", "/p/x.jar", "/p/x.bat", "/p/x.vbs"})
    EXPECT_FALSE(IsHandedOverDocument(kept)) << kept;
}

// The names the desktop runs rather than opens, judged on the file's own name in any case; the
// era's documents, whatever their content, are not among them.
TEST(DocumentTypes, NamesThatRun) {
  for (const char* runs :
       {"/p/evil.desktop", "/p/EVIL.Desktop", "/p/old.kdelnk", "/p/setup.sh", "/p/x.py", "/p/x.pl", "/p/x.rb",
        "/p/libview.so", "/p/libview.so.1", "/p/libview.so.1.2.3", "/p/setup.exe", "/p/run.bat", "/p/x.jar",
        "/p/x.vbs", "/p/a.doc.desktop", "/p/Прогр.EXE", "/p/.desktop"})
    EXPECT_TRUE(HasRunnableName(runs)) << runs;
  for (const char* opens :
       {"/p/lecture.doc", "/p/plan.xls", "/p/notes.txt", "/p/a.pdf", "/p/a.rtf", "/p/run.sh/notes.txt",
        "/p/desktop", "/p/libso.1", "/p/lib.so.x", "/p/a.sox", "/p/a.shtml", "/p/Лекция.DOC"})
    EXPECT_FALSE(HasRunnableName(opens)) << opens;
}

TEST(DocumentTypes, ContentThatRuns) {
  const struct {
    const char* name;
    std::string head;
    bool runs;
  } kCases[] = {
      {"ELF", std::string("\177ELF\x02\x01\x01\0", 8), true},
      {"PE", "MZ\x90", true},
      {"shebang", "#!/bin/sh\n", true},
      {"shebang of any interpreter", "#! /opt/run/tool -x\n", true},
      {"desktop entry", "[Desktop Entry]\nExec=sh\n", true},
      {"desktop entry after comments", "\xEF\xBB\xBF# made by hand\r\n\r\n  \t\n[Desktop Entry]\r\n", true},
      {"KDE's desktop entry", "[KDE Desktop Entry]\nExec=sh\n", true},
      {"OLE compound", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), false},
      {"RTF", "{\\rtf1\\ansi\\ansicpg1251 Lecture\\par}", false},
      {"HTML table", "<html><body><table><tr><td>1</td></tr></table></body></html>", false},
      {"PDF", "%PDF-1.4\n", false},
      {"text", "Lecture one\n", false},
      {"text naming a desktop entry", "Notes\n[Desktop Entry]\n", false},
      {"comment only", "# not a script\n", false},
      {"empty", "", false},
      {"ELF cut short", "\177EL", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(HasRunnableContent(c.head), c.runs) << c.name;
}

TEST(LocalLinks, HrefAndSrcOfTagsWithoutSchemes) {
  const std::string page =
      "<html><frameset><frame SRC=\"..\\Content\\Glava1.HTM\"><frame src='nav.htm'></frameset>"
      "<a href=../x.htm?q=1#top>x</a> <a href=\"#top\">top</a> <a href=\"http://res/\">grade</a>"
      "<a href=\"javascript:void(0)\">js</a> <img src = \"img/A.GIF\"> <a href=\"mailto:a@b\">m</a>"
      "<a href=\"\">empty</a> <a data-href=\"no.htm\">no</a> <script src=\"s.js\"></script>"
      "text href=\"outside-a-tag.htm\"</html>";
  EXPECT_EQ(check::LocalLinks(page), (std::vector<std::string>{"..\\Content\\Glava1.HTM", "nav.htm",
                                                               "../x.htm", "img/A.GIF", "s.js"}));
}

TEST(LooksLikeHtml, TheTagsBrowsersSniffFor) {
  for (const char* page : {"<html><body>x", "  \r\n<HTML>", "\xEF\xBB\xBF<!DOCTYPE html>", "<!-- c -->",
                           "<p>text", "<TABLE border=1>", "\t<script>a()</script>", "<head>"})
    EXPECT_TRUE(LooksLikeHtml(page)) << page;
  for (const char* text : {"", "plain text <html>", "<pre>x</pre>", "<htmlx>", "<?xml version=\"1.0\"?>",
                           "%PDF-1.4", "<a", "\x89PNG"})
    EXPECT_FALSE(LooksLikeHtml(text)) << text;
}

}  // namespace
}  // namespace pubshell
