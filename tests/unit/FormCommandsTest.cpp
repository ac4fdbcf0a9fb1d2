// SPDX-License-Identifier: Apache-2.0
// TForm1's commands: the reserved addresses, back, the installers, the publication's documents.
#include <sys/stat.h>

#include "tests/unit/FormFixture.h"

namespace pubshell::test {
namespace {

// The core compares the address it is handed, exactly. The engine hands over addresses in their
// canonical form, so "http://EXIT" arrives as "http://exit/": CommandsTest plays the spellings
// through the real engine.
TEST_F(Shell, TheCoreTakesOnlyTheExactAddressItIsHanded) {
  Start();
  for (const std::string& url : std::vector<std::string>{"http://EXIT/", "http://exit", "http://exit/?x",
                                                         "http://exit/#a", "HTTP://exit/", "http://res",
                                                         pub_ + "content/intro.htm", "https://exit/", ""}) {
    EXPECT_FALSE(Click(url)) << url;
  }
  EXPECT_FALSE(platform_.closed);
  EXPECT_TRUE(platform_.boxes.empty());
  EXPECT_TRUE(Click("http://exit/"));
  EXPECT_TRUE(platform_.closed);
}

TEST_F(Shell, TheNotificationOnlyCancelsAndTheWorkRunsFromTheEventLoop) {
  WriteAnswers("content/tst1.ts", "abc");
  Start();
  Arrive(pub_ + "content/tst1.htm");
  ShowPage({Question("abc")});
  for (const char* url : {"http://res/", "http://back/", "http://vc_inst/", "http://exit/"}) {
    const auto calls = wb_.calls;
    bool cancel = false;
    RunHandler(platform_, [&] { form_->WBBeforeNavigate2(url, 0, cancel); });
    EXPECT_TRUE(cancel) << url;
    EXPECT_EQ(wb_.calls, calls) << url;
    EXPECT_TRUE(platform_.boxes.empty()) << url;
    EXPECT_FALSE(platform_.closed) << url;
    EXPECT_EQ(platform_.posted.size(), 1u) << url;
    platform_.RunPosted();
    platform_.boxes.clear();
  }
  EXPECT_TRUE(platform_.closed);
}

TEST_F(Shell, BackStopsARunningClockAndGoesBack) {
  Start();
  Arrive(pub_ + "content/tst1.htm");
  Tick(3);
  EXPECT_TRUE(Click("http://back/"));
  EXPECT_FALSE(clock_.visible);
  EXPECT_FALSE(timer_.enabled);
  EXPECT_EQ(clock_.caption, "2:00");
  EXPECT_EQ(wb_.calls.back(), "GoBack");
  // A later test page starts with the full time.
  Arrive(pub_ + "content/tst2.htm");
  Tick();
  EXPECT_EQ(clock_.caption, "1:59");
}

TEST_F(Shell, BackWithoutATestGoesBackAndLeavesTheClock) {
  Start();
  form_->MinutesLeft = 7;  // a stopped count that StopTestTimer would reset
  EXPECT_TRUE(Click("http://back/"));
  EXPECT_EQ(wb_.calls.back(), "GoBack");
  EXPECT_EQ(form_->MinutesLeft, 7);
}

TEST_F(Shell, InstallerLinksSayThePlayersAreBuiltIn) {
  struct Case {
    const char* url;
    const char* installer;
    const char* said;
  };
  for (const Case& c : {Case{"http://fp_inst/", "FP8_AX.exe",
                             "Проигрыватель Flash встроен в программу: устанавливать ничего не нужно."},
                        Case{"http://vc_inst/", "VCodec.exe",
                             "Видеокодеки встроены в программу: устанавливать ничего не нужно."}}) {
    platform_ = {};
    platform_.executable = pub_ + "pubshell";
    // The Windows installer is there, as publications shipped it: it is never opened.
    Write(std::string("progs/") + c.installer, "MZ");
    Start();
    EXPECT_TRUE(Click(c.url));
    platform_.RunPosted();
    EXPECT_EQ(platform_.boxes, std::vector<Box>{Message(c.said)}) << c.url;
    EXPECT_TRUE(platform_.handedOver.empty());
    EXPECT_FALSE(platform_.closed);
  }
}

TEST_F(Shell, DocumentsOfThePublicationGoToTheDesktopsOpener) {
  Write("Content/Docs/Plan.DOC", "doc");
  Start();
  // Found in any case and handed over by its real path.
  EXPECT_TRUE(Click(pub_ + "content/docs/plan.doc"));
  EXPECT_EQ(platform_.handedOver, std::vector<std::string>{pub_ + "Content/Docs/Plan.DOC"});
  EXPECT_TRUE(platform_.boxes.empty());
  // No program for it: a box says so.
  platform_.openerWorks = false;
  EXPECT_TRUE(Click(pub_ + "content/docs/plan.doc"));
  platform_.RunPosted();
  EXPECT_EQ(platform_.boxes,
            std::vector<Box>{
                Error("Не удалось открыть документ: на компьютере нет программы для файлов этого типа.")});
  // Not there: a box, nothing handed over.
  platform_.boxes.clear();
  EXPECT_TRUE(Click(pub_ + "content/missing.xls"));
  EXPECT_EQ(platform_.boxes, std::vector<Box>{Error("Документ не найден.")});
  EXPECT_EQ(platform_.handedOver.size(), 2u);
  // Leading out of the publication: not found, nothing handed over.
  std::ofstream(dir_.string() + "/../outside.doc") << "doc";
  EXPECT_TRUE(Click(pub_ + "../outside.doc"));
  EXPECT_EQ(platform_.boxes.size(), 2u);
  fs::remove(dir_.string() + "/../outside.doc");
  // Elsewhere, or not a document: left to the browser.
  for (const std::string& url : {std::string("/etc/x.doc"), std::string("http://host/a.doc"),
                                 pub_ + "setup.exe", pub_ + "content/page.htm"}) {
    EXPECT_FALSE(Click(url)) << url;
  }
  EXPECT_EQ(platform_.handedOver.size(), 2u);
}

// What the desktop's opener would do with a file decides nothing: a link out of the folder, a
// program or a file of another type never reaches it, whatever its name, and the box says why.
TEST_F(Shell, OnlyThePublicationsPlainDocumentsReachTheOpener) {
  const std::string outside = dir_.string() + "-outside";
  fs::create_directories(outside + "/docs");
  std::ofstream(outside + "/docs/plan.doc") << "doc";
  Write("docs/plain.doc", "doc");
  Write("docs/program.doc", "#!/bin/sh\n");
  fs::permissions(pub_ + "docs/program.doc", fs::perms::owner_exec, fs::perm_options::add);
  Write("docs/desktop.doc", "[Desktop Entry]\nExec=sh\n");
  fs::create_symlink(outside + "/docs/plan.doc", pub_ + "docs/linked.doc");
  fs::create_symlink(outside + "/docs", pub_ + "linked");
  fs::create_symlink("plain.doc", pub_ + "docs/inside.doc");
  Start();
  const struct {
    const char* link;
    const char* box;  // nullptr: handed over
  } kCases[] = {
      {"docs/plain.doc", nullptr},
      {"docs/inside.doc", nullptr},  // a link that stays inside: the file it leads to
      {"docs/linked.doc", "Документ не открыт: он находится вне папки издания."},
      {"linked/plan.doc", "Документ не открыт: он находится вне папки издания."},
      {"docs/program.doc", "Документ не открыт: файл помечен как программа."},
      {"docs/desktop.doc", "Документ не открыт: это программа, сценарий или ярлык рабочего стола."},
  };
  for (const auto& c : kCases) {
    platform_.boxes.clear();
    platform_.handedOver.clear();
    EXPECT_TRUE(Click(pub_ + c.link)) << c.link;
    if (c.box) {
      EXPECT_EQ(platform_.boxes, std::vector<Box>{Error(c.box)}) << c.link;
      EXPECT_TRUE(platform_.handedOver.empty()) << c.link;
    } else {
      EXPECT_TRUE(platform_.boxes.empty()) << c.link;
      EXPECT_EQ(platform_.handedOver, std::vector<std::string>{pub_ + "docs/plain.doc"}) << c.link;
    }
  }
  fs::remove_all(outside);
}

// What can run never reaches the opener, judged on the file a link leads to, by its content and
// by that file's own name; any other document of the folder does, by the file's real path.
TEST_F(Shell, WhatCanRunIsRefusedOnTheFileALinkLeadsTo) {
  const std::string ole = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
  const std::string runs = "Документ не открыт: это программа, сценарий или ярлык рабочего стола.";
  const std::string outside = dir_.string() + "-outside";
  fs::create_directories(outside);
  std::ofstream(outside + "/plan.doc") << ole;
  const struct {
    std::string file;  // the file the link leads to; the page links to docs/lecture.doc
    std::string content;
    bool executable;
    bool typeRuns;    // the desktop's type database takes it for a program
    std::string box;  // empty: handed over by the file's real path
  } kCases[] = {
      {"docs/lecture.doc", "{\\rtf1\\ansi Lecture\\par}", false, false, ""},
      {"docs/lecture.doc", ole, false, false, ""},
      {"docs/notes.txt", "Notes\n", false, false, ""},
      {"docs/evil.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n", false, false, runs},
      {"docs/EVIL.DESKTOP", "Name=Lecture\n", false, false, runs},  // by its name alone
      {"docs/setup.sh", "echo x\n", false, false, runs},
      {"docs/libview.so.1", "", false, false, runs},
      {"docs/entry", "# made by hand\n\n[Desktop Entry]\nExec=sh\n", false, false, runs},  // by content alone
      {"docs/tool", "#!/opt/run/tool\n", false, false, runs},
      {"docs/lecture.doc", std::string("\177ELF\x02\x01\x01", 7) + std::string(57, '\0'), false, false, runs},
      {"docs/lecture.doc", "MZ\x90", false, false, runs},
      {"docs/lecture.doc", "eval 'exec perl -S $0'\n", false, true, runs},
      {"docs/lecture.doc", ole, true, false, "Документ не открыт: файл помечен как программа."},
      {"../" + fs::path(outside).filename().string() + "/plan.doc", ole, false, false,
       "Документ не открыт: он находится вне папки издания."},
  };
  for (const auto& c : kCases) {
    fs::remove_all(pub_ + "docs");
    if (c.file.rfind("../", 0) != 0) Write(c.file, c.content);
    if (c.executable) fs::permissions(pub_ + c.file, fs::perms::owner_exec, fs::perm_options::add);
    const std::string link = "docs/lecture.doc";
    if (c.file != link) {
      fs::create_directories(pub_ + "docs");
      fs::create_symlink(fs::path("..") / c.file, pub_ + link);
    }
    platform_ = {};
    platform_.executable = pub_ + "pubshell";
    if (c.typeRuns) platform_.runnableTypes.insert(fs::canonical(pub_ + c.file).string());
    Start();
    EXPECT_TRUE(Click(pub_ + link)) << c.file;
    if (c.box.empty()) {
      EXPECT_TRUE(platform_.boxes.empty()) << c.file;
      EXPECT_EQ(platform_.handedOver, std::vector<std::string>{fs::canonical(pub_ + c.file).string()})
          << c.file;
    } else {
      EXPECT_EQ(platform_.boxes, std::vector<Box>{Error(c.box.c_str())}) << c.file;
      EXPECT_TRUE(platform_.handedOver.empty()) << c.file;
    }
  }
  fs::remove_all(outside);
}

// A link to something that is no regular file finds no document, and nothing waits on a pipe.
TEST_F(Shell, ADocumentThatIsNoRegularFileIsNotFound) {
  fs::create_directories(pub_ + "docs/folder.doc");
  ASSERT_EQ(mkfifo((pub_ + "docs/pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", pub_ + "docs/pipe.doc");
  Start();
  for (const char* link : {"docs/folder.doc", "docs/pipe.doc"}) {
    platform_.boxes.clear();
    EXPECT_TRUE(Click(pub_ + link)) << link;
    EXPECT_EQ(platform_.boxes, std::vector<Box>{Error("Документ не найден.")}) << link;
  }
  EXPECT_TRUE(platform_.handedOver.empty());
}

}  // namespace
}  // namespace pubshell::test
