// SPDX-License-Identifier: Apache-2.0
// What `pubtool check` finds in a page's text of what only IE had and this shell does not give,
// and how the notes of a page with a working standard branch read.
#include <gtest/gtest.h>

#include "tools/check/IeGapCheck.h"

namespace pubshell::check {
namespace {

struct MarkupCase {
  const char* text;
  int line;  // 0: nothing found
  Severity severity;
  const char* says;
};

class IeGapMarkup : public testing::TestWithParam<MarkupCase> {};

TEST_P(IeGapMarkup, IsFoundAtItsLine) {
  const MarkupCase& c = GetParam();
  const std::vector<LineFinding> found = FindIeGapMarkup(c.text);
  if (c.line == 0) {
    EXPECT_TRUE(found.empty()) << found.front().message;
    return;
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, c.line);
  EXPECT_EQ(found[0].severity, c.severity);
  EXPECT_NE(found[0].message.find(c.says), std::string::npos) << found[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IeGapMarkup,
    testing::Values(
        MarkupCase{"<p>\n<APPLET CODE=\"Quiz.class\" WIDTH=300>", 2, Severity::kWarning, "a Java applet"},
        MarkupCase{"<OBJECT CLASSID=\"clsid:8AD9C840-044E-11D1-B3E9-00805F499D93\">", 1, Severity::kWarning,
                   "Java"},
        MarkupCase{"<embed type=\"application/x-java-applet;version=1.4\">", 1, Severity::kWarning, "Java"},
        MarkupCase{"<object classid='java:Lens.class'>", 1, Severity::kWarning, "Java"},
        MarkupCase{"<object classid=\"clsid:333C7BC4-460F-11D0-BC04-0080C7055A83\">", 1, Severity::kWarning,
                   "the Tabular Data Control"},
        MarkupCase{"<object classid=\"clsid:{11111111-2222-3333-4444-555555555555}\">", 1, Severity::kWarning,
                   "clsid:11111111-2222-3333-4444-555555555555: this shell has no such control"},
        // The players play in the shell's own.
        MarkupCase{"<OBJECT CLASSID=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\">", 0, Severity::kNote, ""},
        MarkupCase{"<object classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\">", 0, Severity::kNote, ""},
        MarkupCase{"<OBJECT CLASSID=\"clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95\">", 0, Severity::kNote, ""},
        MarkupCase{"<object classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\">", 0, Severity::kNote, ""},
        MarkupCase{"<INPUT onpropertychange=\"f()\">", 1, Severity::kWarning, "only IE fired"},
        MarkupCase{"<TABLE DATASRC=\"#bank\">", 1, Severity::kNote, "IE's data binding"},
        // Words in text are no markup.
        MarkupCase{"Applets and datasrc were IE's.", 0, Severity::kNote, ""}));

TEST(IeGapNotes, APageWithAWorkingStandardBranchIsNotSaidToFail) {
  CheckReport report;
  report.NoteAtLine("a.htm", 2,
                    "works in this shell; would fail in a standard browser: document.all (truthy here)");
  report.NoteAtLine("a.htm", 3,
                    "works in this shell; would fail in a standard browser: JScript conditional "
                    "compilation (@cc_on)");
  report.NoteAtLine("b.htm", 2,
                    "works in this shell; would fail in a standard browser: document.all (truthy here)");
  report.WarningAtLine("a.htm", 4, "works in this shell; would fail in a standard browser: not a note");
  NoteStandardBranches({"a.htm"}, report);
  EXPECT_EQ(report.findings[0].message,
            "works in this shell, and in a standard browser by the page's other branch: document.all (truthy "
            "here)");
  // Conditional compilation runs here for every page: the other branch says nothing of it.
  EXPECT_EQ(report.findings[1].message.rfind("works in this shell; would fail", 0), 0u);
  EXPECT_EQ(report.findings[2].message.rfind("works in this shell; would fail", 0), 0u);
  EXPECT_EQ(report.findings[3].message.rfind("works in this shell; would fail", 0), 0u);
}

}  // namespace
}  // namespace pubshell::check
