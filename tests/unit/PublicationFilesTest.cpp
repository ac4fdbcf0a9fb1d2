// SPDX-License-Identifier: Apache-2.0
// The resolver of publication files over real folders: exact match first, letters of either
// case (Windows-1251's Cyrillic and Latin among them), several candidates, ".." and "\", and
// names that lead out of the publication.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/NameFolding.h"
#include "shell/PublicationFiles.h"

namespace pubshell {
namespace {

namespace fs = std::filesystem;

TEST(FoldName, LettersOfEitherCaseFoldToOne) {
  struct Case {
    const char* name;
    std::string upper, lower;
  };
  for (const Case& c : {
           Case{"ascii", "INDEX.HTM", "index.htm"},
           Case{"cyrillic", "ГЛАВА_ЁЖ.HTM", "глава_ёж.htm"},
           Case{"ukrainian and belarusian", "ҐЄІЇЎ", "ґєіїў"},
           Case{"serbian and macedonian", "ЂЃЉЊЋЌЏЅЈ", "ђѓљњћќџѕј"},
           Case{"latin-1", "CAFÉ_ÀÖØÞ", "café_àöøþ"},
           Case{"latin extended", "ŁÓDŹ_ŻÓŁW_ČŘŠ", "łódź_żółw_čřš"},
           Case{"greek", "ΑΒΓΩ", "αβγω"},
       }) {
    EXPECT_EQ(FoldName(c.upper), c.lower) << c.name;
    EXPECT_EQ(FoldName(c.lower), c.lower) << c.name;
  }
  // Not letters, or not valid UTF-8: kept byte for byte.
  EXPECT_EQ(FoldName("×÷ 1_2-3"), "×÷ 1_2-3");
  EXPECT_EQ(FoldName(std::string("\xC4\xE0 \xFF\xC0", 5)), std::string("\xC4\xE0 \xFF\xC0", 5));
  EXPECT_EQ(FoldName(std::string("A\xD0", 2)), std::string("a\xD0", 2));
}

class Resolver : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pubshell-files-XXXXXX";
    base_ = mkdtemp(pattern);
    root_ = base_.string() + "/pub/";
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(base_); }
  void Make(const std::string& relative) {
    fs::create_directories(fs::path(root_ + relative).parent_path());
    std::ofstream(root_ + relative) << relative;
  }
  std::string Found(const PublicationFiles& files, const std::string& path) {
    const auto found = files.Locate(path);
    if (!found) return "<none>";
    return found->path.substr(root_.size()) + (found->exactCase ? "" : " (case)");
  }

  fs::path base_;
  std::string root_;
};

TEST_F(Resolver, FindsNamesAsAWindowsFileSystemDoes) {
  for (const char* file :
       {"Main.ini", "INTERFACE/INDEX.HTM", "INTERFACE/FONTS/ttf/PTS55F.ttf", "Content/Glava1.htm",
        "Content/TST1.TS", "Content/Глава.htm", "both/a.htm", "both/A.htm", "twins/CONTENT/x.htm",
        "twins/Content/x.htm", "kinds/DATA/inner.htm", "kinds/data", "Content/ЁЛКА.htm"}) {
    Make(file);
  }
  const PublicationFiles files(root_);
  struct Case {
    const char* name;
    std::string path, found;
  };
  for (const Case& c : {
           Case{"exact", "Main.ini", "Main.ini"},
           Case{"settings in another case", "main.ini", "Main.ini (case)"},
           Case{"upper-case start page", "interface/index.htm", "INTERFACE/INDEX.HTM (case)"},
           Case{"font with backslashes", "interface\\fonts\\ttf\\PTS55F.TTF",
                "INTERFACE/FONTS/ttf/PTS55F.ttf (case)"},
           Case{"answer file", "content/tst1.ts", "Content/TST1.TS (case)"},
           Case{"cyrillic letters", "content/ГЛАВА.HTM", "Content/Глава.htm (case)"},
           Case{"ё and Ё", "CONTENT/ёлка.HTM", "Content/ЁЛКА.htm (case)"},
           Case{"exact match wins over another case", "both/A.htm", "both/A.htm"},
           Case{"of several, the first in byte order", "twins/content/x.htm", "twins/CONTENT/x.htm (case)"},
           Case{"a folder is looked for among folders", "kinds/Data/inner.htm",
                "kinds/DATA/inner.htm (case)"},
           Case{"a file among files", "kinds/DATA", "kinds/data (case)"},
           Case{"dot-dot inside", "Content/../interface/./index.htm", "INTERFACE/INDEX.HTM (case)"},
           Case{"results page beside a Content folder", "Content/../content/glava1.htm",
                "Content/Glava1.htm (case)"},
           Case{"absolute inside", root_ + "content/GLAVA1.HTM", "Content/Glava1.htm (case)"},
           Case{"missing in every case", "content/glava2.htm", "<none>"},
           Case{"a folder is no file", "content", "<none>"},
           Case{"empty", "", "<none>"},
           Case{"dot-dot out of the publication", "../outside.htm", "<none>"},
           Case{"dot-dot out from deeper", "content/../../pub/Main.ini", "<none>"},
           Case{"absolute outside", "/etc/passwd", "<none>"},
       }) {
    EXPECT_EQ(Found(files, c.path), c.found) << c.name;
  }
}

TEST_F(Resolver, SymbolicLinksCountOnlyWhenTheyStayInside) {
  std::ofstream(base_.string() + "/secret.txt") << "secret";
  Make("content/page.htm");
  fs::create_symlink(base_.string() + "/secret.txt", root_ + "content/secret.txt");
  fs::create_directory_symlink(base_, root_ + "up");
  fs::create_symlink(root_ + "content/page.htm", root_ + "content/alias.htm");
  const PublicationFiles files(root_);
  EXPECT_EQ(Found(files, "content/secret.txt"), "<none>");
  EXPECT_EQ(Found(files, "up/secret.txt"), "<none>");
  // A way round that ends inside is the file inside.
  EXPECT_EQ(Found(files, "UP/pub/content/page.htm"), "up/pub/content/page.htm (case)");
  EXPECT_EQ(Found(files, "content/ALIAS.htm"), "content/alias.htm (case)");
  // The shell's own files may lead elsewhere (an installed publication links its font).
  const PublicationFiles own(root_, LinkRule::kMayLeave);
  EXPECT_EQ(Found(own, "content/Secret.txt"), "content/secret.txt (case)");
  EXPECT_EQ(Found(own, "../secret.txt"), "<none>");
}

TEST_F(Resolver, AFolderIsReadAgainWhenItChanges) {
  Make("content/a.htm");
  const PublicationFiles files(root_);
  EXPECT_EQ(Found(files, "content/B.htm"), "<none>");
  Make("content/b.htm");
  // A new entry changes the folder's time of modification, at least on file systems with
  // fine-grained times; make sure of it here.
  fs::last_write_time(root_ + "content", fs::last_write_time(root_ + "content") + std::chrono::seconds(1));
  EXPECT_EQ(Found(files, "content/B.htm"), "content/b.htm (case)");
}

// Read once: while the folder's time of modification stays, its listing is not read again, so
// an entry that appears behind the resolver's back (the time put back as it was) is not seen.
TEST_F(Resolver, AFolderIsReadOnceWhileItStaysTheSame) {
  Make("content/a.htm");
  const PublicationFiles files(root_);
  const auto time = fs::last_write_time(root_ + "content");
  EXPECT_EQ(Found(files, "content/A.htm"), "content/a.htm (case)");
  Make("content/b.htm");
  fs::last_write_time(root_ + "content", time);
  EXPECT_EQ(Found(files, "content/B.htm"), "<none>");
  EXPECT_EQ(Found(files, "content/A.HTM"), "content/a.htm (case)");
}

TEST_F(Resolver, PathsHoldAnyCharacterTheFileSystemAllows) {
  root_ = base_.string() + "/josé/курс 1/";
  fs::create_directories(root_);
  Make("Content/TST1.HTM");
  const PublicationFiles files(root_);
  EXPECT_EQ(files.RelativeToRoot(root_ + "content/tst1.htm"), "content/tst1.htm");
  EXPECT_EQ(files.RelativeToRoot(base_.string() + "/other/x.htm"), std::nullopt);
  EXPECT_EQ(Found(files, root_ + "content/tst1.htm"), "Content/TST1.HTM (case)");
}

}  // namespace
}  // namespace pubshell
