// SPDX-License-Identifier: Apache-2.0
// The checks of `pubtool check` over real folders and answer files, with the page snapshots
// written by hand (the engine's side is tested end to end). Each planted fault must come out
// as its own finding, on the right question.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "base/BuildConfig.h"
#include "base/Cp1251.h"
#include "cipher/CipherText.h"
#include "grading/TextRules.h"
#include "shell/Components.h"
#include "shell/ReadLimits.h"
#include "tools/check/LinkCheck.h"
#include "tools/check/MediaCheck.h"
#include "tools/check/PublicationCheck.h"
#include "tools/check/ReportFormat.h"
#include "tools/check/ScriptCheck.h"
#include "tools/check/ServedFiles.h"
#include "tools/check/TestPageCheck.h"

namespace pubshell::check {
namespace {

namespace fs = std::filesystem;

FormSnapshot Form(std::optional<std::string> val, std::optional<std::string> weight = "1",
                  std::optional<std::string> kind = "0") {
  return {std::move(val), std::move(weight), std::move(kind)};
}

DocumentSnapshot Page(std::vector<FormSnapshot> forms) {
  DocumentSnapshot snapshot;
  snapshot.topForms.forms = std::move(forms);
  return snapshot;
}

struct FakeFonts : IFontProbe {
  bool loads = true;
  bool Loads(const std::string&) override { return loads; }
};

class Check : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pubshell-check-XXXXXX";
    dir_ = std::string(mkdtemp(pattern)) + "/";
    Write("content/test.htm", "<html></html>");
    Write("interface/index.htm", "<html></html>");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(dir_ + relative).parent_path());
    std::ofstream(dir_ + relative, std::ios::binary) << bytes;
  }
  void WriteAnswers(const std::string& relative, const std::string& utf8Lines) {
    Write(relative, TripleDesString(Utf8ToCp1251(utf8Lines), Key(), Direction::kEncrypt) + "\r\n");
  }
  static TripleDesKey Key() { return AnswerKeyFromPassphrase(kBuiltinPassphrase); }

  CheckReport CheckPage(const DocumentSnapshot& snapshot) {
    CheckReport report;
    CheckTestPage(dir_, dir_ + "content/tst1.htm", snapshot, Key(), report);
    return report;
  }

  std::string dir_;
};

// One finding, written "question: severity: text" to compare at a glance.
std::vector<std::string> Lines(const CheckReport& report) {
  std::vector<std::string> lines;
  for (const Finding& f : report.findings) {
    lines.push_back(std::to_string(f.question) + ": " +
                    (f.severity == Severity::kError ? "error: " : "warning: ") + f.message);
  }
  return lines;
}

bool Has(const CheckReport& report, Severity severity, int question, const std::string& text) {
  for (const Finding& f : report.findings)
    if (f.severity == severity && f.question == question && f.message.find(text) != std::string::npos)
      return true;
  return false;
}

TEST_F(Check, CleanPageHasNoFindingsAndScoresAsLoaded) {
  WriteAnswers("content/tst1.ts", "Париж\r\n10\r\n--x-");
  const CheckReport report =
      CheckPage(Page({Form(Utf8ToCp1251("Париж")), Form("11", "1"), Form("--x-", "2", "1")}));
  EXPECT_TRUE(report.findings.empty()) << testing::PrintToString(Lines(report));
  ASSERT_EQ(report.pages.size(), 1u);
  const PageReport& page = report.pages[0];
  EXPECT_EQ(page.page, "content/tst1.htm");
  EXPECT_EQ(page.answerFile, "content/tst1.ts");
  ASSERT_EQ(page.questions.size(), 3u);
  EXPECT_EQ(page.questions[0].answerLine, std::optional<std::string>("Париж"));
  EXPECT_EQ(page.questions[1].itemScore, std::optional<float>(0.5f));
  EXPECT_EQ(page.questions[2].rule, 'b');
  EXPECT_EQ(page.score, std::optional<float>((1 + 0.5f + 2) / 4));
}

struct PageFault {
  const char* name;
  const char* answers;  // nullptr: no answer file
  std::vector<FormSnapshot> forms;
  Severity severity;
  int question;
  const char* text;
};

void PrintTo(const PageFault& fault, std::ostream* out) {
  *out << fault.name << " (" << fault.forms.size() << " forms, "
       << (fault.answers ? "answers" : "no answer file") << ")";
}

class PageFaults : public Check, public testing::WithParamInterface<PageFault> {};

TEST_P(PageFaults, AreReportedOnTheirQuestion) {
  const PageFault& fault = GetParam();
  if (fault.answers) WriteAnswers("content/tst1.ts", fault.answers);
  const CheckReport report = CheckPage(Page(fault.forms));
  EXPECT_TRUE(Has(report, fault.severity, fault.question, fault.text))
      << testing::PrintToString(Lines(report));
}

INSTANTIATE_TEST_SUITE_P(
    Check, PageFaults,
    testing::Values(
        PageFault{
            "NoAnswerFile", nullptr, {Form("a")}, Severity::kError, 0, "Ошибка 102 в поиске файла ответов"},
        PageFault{"LinesAndQuestionsDiffer",
                  "a\r\nb",
                  {Form("a")},
                  Severity::kError,
                  0,
                  "2 lines for 1 questions: the reader sees \"Ошибка 105 в TDataProc\""},
        PageFault{"KindNotAnInteger",
                  "a\r\nb",
                  {Form("a"), Form("b", "1", "one")},
                  Severity::kError,
                  2,
                  "kind 'one' is not an integer: the reader sees \"Ошибка 106 в TDataProc\""},
        PageFault{"KindOutsideTheRules",
                  "a\r\nb",
                  {Form("a"), Form("b", "1", "9")},
                  Severity::kWarning,
                  2,
                  "kind 9 selects no rule"},
        PageFault{"EmptyAnswerLine",
                  "a\r\n\r\nc",
                  {Form("a"), Form("b"), Form("c")},
                  Severity::kWarning,
                  2,
                  "answer line is empty"},
        PageFault{"MarkedKindWithoutX",
                  "a\r\n----",
                  {Form("a"), Form("----", "1", "1")},
                  Severity::kWarning,
                  2,
                  "has none: it always scores 0"},
        PageFault{"FormWithoutWeight",
                  "a\r\nb",
                  {Form("a"), Form("b", std::nullopt, std::nullopt)},
                  Severity::kWarning,
                  2,
                  "takes the weight and kind of an earlier form"},
        PageFault{"FormWithoutTipe",
                  "a\r\nb",
                  {Form("a"), Form("b", "2", std::nullopt)},
                  Severity::kWarning,
                  2,
                  "takes the kind of an earlier form"},
        PageFault{"WeightOnlyWithAPoint",
                  "a\r\nb",
                  {Form("a"), Form("b", "1.5")},
                  Severity::kWarning,
                  2,
                  "reads only where the decimal separator is '.'"},
        PageFault{"WeightOnlyWithAComma",
                  "a\r\nb",
                  {Form("a"), Form("b", "1,5")},
                  Severity::kError,
                  2,
                  "is not a number here: the reader sees \"'1,5' is not a valid floating point value\""},
        PageFault{"AllWeightsZero",
                  "a",
                  {Form("a", "0")},
                  Severity::kError,
                  0,
                  "grading fails: the reader sees \"Invalid floating point operation.\""},
        PageFault{"NoQuestionForms", "a", {Form(std::nullopt)}, Severity::kWarning, 0, "no question forms"}),
    [](const testing::TestParamInfo<PageFault>& row) { return std::string(row.param.name); });

TEST_F(Check, AnswerFileThatDoesNotDecode) {
  Write("content/tst1.ts", "not base64 at all!\r\n");
  const CheckReport report = CheckPage(Page({Form("a")}));
  EXPECT_TRUE(Has(report, Severity::kError, 0, "Ошибка 104 в декодировании файла ответов"))
      << testing::PrintToString(Lines(report));
}

TEST_F(Check, MissingResultsPageAndUnreadableForms) {
  fs::remove(dir_ + "content/test.htm");
  WriteAnswers("content/tst1.ts", "a");
  DocumentSnapshot broken;
  broken.error = "no document";
  const CheckReport report = CheckPage(broken);
  EXPECT_TRUE(Has(report, Severity::kWarning, 0, "no results page content/../content/test.htm"));
  EXPECT_TRUE(Has(report, Severity::kError, 0, "the page's forms cannot be read: no document"));
}

TEST_F(Check, FramedPageReadsItsFirstFrame) {
  WriteAnswers("content/tst1.ts", "a");
  DocumentSnapshot framed;
  framed.framesLength = 2;
  framed.topForms.forms = {Form("x"), Form("y")};
  framed.firstFrameForms.forms = {Form("a")};
  const CheckReport report = CheckPage(framed);
  EXPECT_TRUE(report.findings.empty()) << testing::PrintToString(Lines(report));
  EXPECT_TRUE(report.pages.at(0).framed);
  EXPECT_EQ(report.pages.at(0).score, std::optional<float>(1.0f));
}

TEST_F(Check, SettingsAsTheShellReadsThem) {
  Write("interface/fonts/a.ttf", "font");
  Write("main.ini", Utf8ToCp1251("[Main]\r\nTitle=Курс\r\n[Test]\r\nTime=abc\r\nProc=$3C\r\n"
                                 "[Font]\r\nNum=3\r\nFont1=a.ttf\r\nFont2=b.ttf\r\nFont3=a.ttf\r\n"));
  FakeFonts fonts;
  CheckReport report;
  CheckSettings(dir_, fonts, report);
  EXPECT_EQ(report.settings.title, "Курс");
  EXPECT_EQ(report.settings.passPercent, 60);
  EXPECT_EQ(report.settings.testMinutes, 60);
  EXPECT_TRUE(
      Has(report, Severity::kWarning, 0, "[Test] Time=abc is not a number: the shell takes the default 60"));
  // The shell stops at the first font that fails; the third is never tried.
  ASSERT_EQ(report.settings.fonts.size(), 2u);
  EXPECT_TRUE(Has(report, Severity::kError, 0, "Font2 names a file that does not exist"));
  EXPECT_TRUE(Has(report, Severity::kError, 0, "\"шрифтах.\""));
}

TEST_F(Check, FontThatDoesNotLoadAndMissingStartPage) {
  Write("interface/fonts/a.ttf", "not a font");
  Write("main.ini", "[Font]\r\nNum=1\r\nFont1=a.ttf\r\n");
  fs::remove(dir_ + "interface/index.htm");
  FakeFonts fonts;
  fonts.loads = false;
  CheckReport report;
  CheckSettings(dir_, fonts, report);
  CheckStartPage(dir_, report);
  EXPECT_TRUE(Has(report, Severity::kError, 0, "Font1 is not a font the system can load"));
  EXPECT_TRUE(Has(report, Severity::kError, 0, "no start page"));
}

TEST_F(Check, TestPagesAreFoundByTheShellsRule) {
  for (const char* file : {"content/tst1.htm", "content/sub/tst2.HTML", "content/tst1.ts", "content/test.htm",
                           "content/atst.htm", "tst0.htm"}) {
    Write(file, "");
  }
  EXPECT_EQ(FindTestPages(dir_), (std::vector<std::string>{dir_ + "content/sub/tst2.HTML",
                                                           dir_ + "content/tst1.htm", dir_ + "tst0.htm"}));
}

// A link to a test page, as the shell takes the address it gives: timed when the file name as
// linked begins with a lower-case "tst", graded when "tst" stands anywhere in it.
struct TestPageLink {
  const char* name;
  const char* page;   // the linking page, inside the publication
  const char* link;   // as written, on the fourth line of a tag begun on the third
  const char* file;   // the test page on the disk
  const char* error;  // the start of the error at the link; nullptr: none
};

void PrintTo(const TestPageLink& row, std::ostream* out) {
  *out << row.page << ": " << row.link << " -> " << row.file;
}

class TestPageLinks : public Check, public testing::WithParamInterface<TestPageLink> {};

TEST_P(TestPageLinks, AreErrorsAtTheLinkWhenTheShellWouldNotTakeThePageForATest) {
  const TestPageLink& row = GetParam();
  Write(row.file, "<html></html>");
  Write(row.page,
        std::string("<html>\n<body>\n<p><a title=\"x\"\n href=\"") + row.link + "\">x</a></p></body></html>");
  CheckReport report;
  CheckLinks(PublicationFiles(dir_), report);
  std::vector<std::string> errors;
  for (const Finding& f : report.findings)
    if (f.severity == Severity::kError)
      errors.push_back(f.page + ":" + std::to_string(f.line) + ": " + f.message);
  if (!row.error) {
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    return;
  }
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(Lines(report));
  const std::string shown = std::string(row.link).substr(0, std::string(row.link).find_first_of("?#"));
  EXPECT_EQ(
      errors[0].rfind(std::string(row.page) + ":4: links to the test page " + shown + " by " + row.error, 0),
      0u)
      << errors[0];
}

constexpr char kNeither[] =
    "an address without a lower-case \"tst\": the shell would neither time nor grade the page (the "
    "reader sees no clock, and grading says \"Ошибка 102 в поиске файла ответов\"), because it takes a "
    "page for a test only when its address, as linked, holds \"tst\" in lower case";
constexpr char kNotTimed[] =
    "an address whose file name does not begin with a lower-case \"tst\": the shell grades the page but "
    "would not time it (the reader sees no clock)";

INSTANTIATE_TEST_SUITE_P(
    Check, TestPageLinks,
    testing::Values(
        TestPageLink{"UpperCaseLink", "interface/nav.htm", "../CONTENT/TST1.HTM", "CONTENT/TST1.HTM",
                     kNeither},
        TestPageLink{"UpperCaseFileLinkedInLowerCase", "interface/nav.htm", "../CONTENT/tst1.htm",
                     "CONTENT/TST1.HTM", nullptr},
        TestPageLink{"LowerCaseFileLinkedInUpperCase", "content/ch1.htm", "TST1.HTM", "content/tst1.htm",
                     kNeither},
        TestPageLink{"BackslashesAsTheShellReadsThem", "interface/nav.htm", "..\\Content\\Tst1.htm",
                     "content/tst1.htm", kNeither},
        TestPageLink{"FromThePublicationsFolder", "interface/nav.htm", "/content/tst1.htm",
                     "content/tst1.htm", nullptr},
        TestPageLink{"AFolderHoldingTstGradesButDoesNotTime", "interface/nav.htm", "../content/tst/TST2.HTM",
                     "content/tst/tst2.htm", kNotTimed},
        TestPageLink{"TheLinkingPagesFolderCounts", "tst/menu.htm", "TST2.HTM", "tst/tst2.htm", kNotTimed},
        TestPageLink{"AFolderLeftByDotsDoesNotCount", "interface/nav.htm", "../tst/../content/Tst1.htm",
                     "content/tst1.htm", kNeither},
        TestPageLink{"TheQueryIsNoPartOfTheAddress", "content/ch1.htm", "TST1.HTM?tst", "content/tst1.htm",
                     kNeither},
        TestPageLink{"EscapesAreDecoded", "content/ch1.htm", "%74st1.htm", "content/TST1.HTM", nullptr},
        TestPageLink{"AnOrdinaryPage", "content/ch1.htm", "CH2.HTM", "content/ch2.htm", nullptr}),
    [](const testing::TestParamInfo<TestPageLink>& row) { return std::string(row.param.name); });

TEST_F(Check, JsonEscapesTextsAndCountsFindings) {
  CheckReport report;
  report.settings.title = "Курс \"A\"\\\n";
  report.Error("content/tst1.htm", 2, "tab\there");
  report.Warning("", 0, "w");
  const std::string json = FormatJson(report);
  EXPECT_NE(json.find("\"title\": \"Курс \\\"A\\\"\\\\\\u000a\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"message\": \"tab\\u0009here\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"page\": null, \"question\": null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"errors\": 1,\n  \"warnings\": 1"), std::string::npos) << json;
  const std::string text = FormatText(report, false);
  EXPECT_NE(text.find("content/tst1.htm: question 2: error: tab\there\n"), std::string::npos) << text;
  EXPECT_NE(text.find("publication: warning: w\n"), std::string::npos) << text;
}

// A publication whose links lead out of its folder, to the folder of another beside it.
class Confined : public Check {
 protected:
  void SetUp() override {
    Check::SetUp();
    char pattern[] = "/tmp/pubshell-outside-XXXXXX";
    outside_ = std::string(mkdtemp(pattern)) + "/";
    std::ofstream(outside_ + "page.htm") << "<html><body><a href=\"OutsideOnly.htm\">x</a>\n"
                                            "<script>var r = document.selection;</script></body></html>";
    std::ofstream(outside_ + "s.js") << "var o = new ActiveXObject(\"Outside.Secret\");";
    std::ofstream(outside_ + "tst9.htm") << "<html><body><form><input name=\"val\" value=\"OutsideValue\">"
                                            "</form></body></html>";
  }
  void TearDown() override {
    fs::remove_all(outside_);
    Check::TearDown();
  }
  void Link(const std::string& relative, const std::string& target) {
    fs::create_directories(fs::path(dir_ + relative).parent_path());
    fs::create_symlink(target, dir_ + relative);
  }
  std::string outside_;
};

struct Served {
  const char* name;
  const char* path;  // as asked for, relative to the publication
  enum Make { kPage, kLinkInside, kLinkOut, kInFolderLinkedOut, kPipe, kLargest, kLarger, kNothing } make;
  Refusal refusal;
};

void PrintTo(const Served& row, std::ostream* out) {
  *out << row.path;
}

class ServedFiles : public Confined, public testing::WithParamInterface<Served> {};

TEST_P(ServedFiles, AreWhatTheShellsSchemeServes) {
  const Served& row = GetParam();
  Write("content/a.htm", "<html></html>");
  const std::string path = dir_ + row.path;
  switch (row.make) {
    case Served::kPage:
      Write(row.path, "<html></html>");
      break;
    case Served::kLinkInside:
      Link(row.path, "a.htm");
      break;
    case Served::kLinkOut:
      Link(row.path, outside_ + "page.htm");
      break;
    case Served::kInFolderLinkedOut:
      Link("content/ext", outside_);
      break;
    case Served::kPipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Served::kLargest:
    case Served::kLarger:
      Write(row.path, "");
      fs::resize_file(path,
                      static_cast<std::uintmax_t>(kLargestPage) + (row.make == Served::kLarger ? 1 : 0));
      break;
    case Served::kNothing:
      break;
  }
  const PublicationFiles files(dir_);
  EXPECT_EQ(RefusalOf(files, row.path), row.refusal);
  EXPECT_EQ(ReadServedPage(files, row.path).has_value(), row.refusal == Refusal::kNone);
}

INSTANTIATE_TEST_SUITE_P(
    Check, ServedFiles,
    testing::Values(Served{"APage", "content/b.htm", Served::kPage, Refusal::kNone},
                    Served{"InAnotherCase", "CONTENT/A.HTM", Served::kNothing, Refusal::kNone},
                    Served{"ALinkToAPageInside", "content/b.htm", Served::kLinkInside, Refusal::kNone},
                    Served{"ALinkToAPageOutside", "content/page.htm", Served::kLinkOut, Refusal::kOutside},
                    Served{"APageInAFolderThatLeadsOut", "content/ext/page.htm", Served::kInFolderLinkedOut,
                           Refusal::kOutside},
                    Served{"APipe", "content/p.htm", Served::kPipe, Refusal::kNotAFile},
                    Served{"AsLargeAsTheShellServes", "content/big.htm", Served::kLargest, Refusal::kNone},
                    Served{"LargerThanTheShellServes", "content/big.htm", Served::kLarger,
                           Refusal::kTooLarge},
                    Served{"Missing", "content/none.htm", Served::kNothing, Refusal::kMissing}),
    [](const testing::TestParamInfo<Served>& row) { return std::string(row.param.name); });

TEST_F(Confined, NothingOfAFolderOutsideIsReadOrReported) {
  for (const char* name : {"page.htm", "s.js", "tst9.htm"})
    Link(std::string("content/") + name, outside_ + name);
  Link("content/ext", outside_);
  Write("content/ch1.htm",
        "<html><body><a href=\"ext/page.htm\">x</a><script src=\"ext/s.js\"></script>\n"
        "<embed src=\"ext/movie.swf\"></body></html>");
  std::ofstream(outside_ + "movie.swf") << "FWS";
  const PublicationFiles files(dir_);
  CheckReport report;
  CheckServedFiles(files, report);
  CheckLinks(files, report);
  CheckScripts(files, report);
  struct NoMedia final : IMediaProbe {
    std::optional<std::vector<MediaStream>> Streams(const std::string&) override { return std::nullopt; }
    Inflate Inflater() const override {
      return [](std::string_view, std::size_t) { return std::string(); };
    }
  } media;
  CheckMedia(files, media, report);
  std::map<std::string, std::string> found;  // file -> "severity: text"
  for (const Finding& f : report.findings) {
    EXPECT_EQ(f.message.find("Outside"), std::string::npos) << f.page << ": " << f.message;
    EXPECT_EQ(f.message.find(outside_), std::string::npos) << f.page << ": " << f.message;
    found[f.page] += (f.severity == Severity::kError ? "error: " : "warning: ") + f.message + "\n";
  }
  const std::string out = "leads outside the publication";
  EXPECT_NE(found["content/page.htm"].find("warning: the file " + out), std::string::npos)
      << found["content/page.htm"];
  EXPECT_NE(found["content/s.js"].find("warning: the file " + out), std::string::npos)
      << found["content/s.js"];
  EXPECT_NE(found["content/tst9.htm"].find("error: the file " + out), std::string::npos)
      << found["content/tst9.htm"];
  EXPECT_NE(found["content/ch1.htm"].find("links to ext/page.htm, which " + out), std::string::npos)
      << found["content/ch1.htm"];
  EXPECT_NE(found["content/ch1.htm"].find("the Flash movie content/ext/movie.swf " + out), std::string::npos)
      << found["content/ch1.htm"];
  EXPECT_EQ(FindTestPages(dir_), std::vector<std::string>{}) << "a test page outside is no test of the shell";
}

TEST_F(Check, TheShellsOwnFilesAreReadOnlyWhenRegularAndBounded) {
  ASSERT_EQ(::mkfifo((dir_ + "pipe").c_str(), 0600), 0);
  Write("huge", "");
  fs::resize_file(dir_ + "huge", static_cast<std::uintmax_t>(kLargestFileReadWhole) + 1);
  Write("small", "abc");
  // A pipe is refused at once, not waited on.
  EXPECT_THROW(ReadBounded(dir_ + "pipe", kLargestFileReadWhole), EInputOutputError);
  EXPECT_THROW(ReadBounded(dir_ + "huge", kLargestFileReadWhole), EInputOutputError);
  EXPECT_EQ(ReadBounded(dir_ + "small", 3), "abc");
  EXPECT_THROW(ReadBounded(dir_ + "small", 2), EInputOutputError);
  // An answer file over the bound is one the shell cannot read: error 103.
  fs::rename(dir_ + "huge", dir_ + "content/tst1.ts");
  const CheckReport report = CheckPage(Page({Form("a")}));
  EXPECT_TRUE(Has(report, Severity::kError, 0,
                  "the answer file content/tst1.ts cannot be read (The file is too large)"))
      << testing::PrintToString(Lines(report));
}

// Pages that do not finish loading, as the engine's loader tells them.
struct Unfinished {
  const char* name;
  bool inFrame;  // the start page shows tests in its frame "m"
  LoadEnd end;
  const char* text;
};

void PrintTo(const Unfinished& row, std::ostream* out) {
  *out << row.name;
}

class UnfinishedPages : public Check, public testing::WithParamInterface<Unfinished> {};

TEST_P(UnfinishedPages, AreReportedAndTheNextPageIsChecked) {
  const Unfinished& row = GetParam();
  if (row.inFrame)
    Write("interface/index.htm", "<frameset><frame name=\"m\" src=\"../content/test.htm\"></frameset>");
  for (const char* page : {"content/tst01.htm", "content/tst02.htm", "content/tst03.htm", "content/tst1.htm"})
    Write(page, "<html></html>");
  WriteAnswers("content/tst1.ts", "a");
  struct Loader final : IPageLoader {
    LoadEnd stuck;
    LoadEnd last = LoadEnd::kFinished;
    std::vector<std::string> loaded;
    DocumentSnapshot Load(const std::string& path) override {
      loaded.push_back(path);
      last = path.find("tst0") != std::string::npos ? stuck : LoadEnd::kFinished;
      return Page({Form("a")});
    }
    LoadEnd LastLoad() const override { return last; }
  } loader;
  loader.stuck = row.end;
  FakeFonts fonts;
  struct NoMedia final : IMediaProbe {
    std::optional<std::vector<MediaStream>> Streams(const std::string&) override { return std::nullopt; }
    Inflate Inflater() const override {
      return [](std::string_view, std::size_t) { return std::string(); };
    }
  } media;
  const CheckReport report = CheckPublication(dir_, loader, fonts, media, Key(), '.');
  for (const char* page : {"content/tst01.htm", "content/tst02.htm", "content/tst03.htm"})
    EXPECT_TRUE([&] {
      for (const Finding& f : report.findings)
        if (f.page == page && f.severity == Severity::kError && f.message.rfind(row.text, 0) == 0)
          return true;
      return false;
    }()) << page
         << " " << testing::PrintToString(Lines(report));
  // The good page after them is checked, and it alone.
  ASSERT_EQ(report.pages.size(), 1u) << testing::PrintToString(Lines(report));
  EXPECT_EQ(report.pages[0].page, "content/tst1.htm");
  EXPECT_EQ(report.pages[0].score, std::optional<float>(1.0f));
  EXPECT_EQ(report.Count(Severity::kError), 3) << testing::PrintToString(Lines(report));
}

INSTANTIATE_TEST_SUITE_P(
    Check, UnfinishedPages,
    testing::Values(
        Unfinished{"ATopPage", false, LoadEnd::kUnfinished,
                   "the page did not finish loading within 10 s (a script that never ends, or a part of it "
                   "that never comes): the check ended it and went on"},
        Unfinished{"AFramedTest", true, LoadEnd::kUnfinished, "the page did not finish loading within 10 s"},
        Unfinished{"TheStartPageHoldingTheTest", true, LoadEnd::kStartPageUnfinished,
                   "the start page interface/index.htm, in whose frame \"m\" the test opens, did not finish "
                   "loading within 10 s"}),
    [](const testing::TestParamInfo<Unfinished>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pubshell::check
