// SPDX-License-Identifier: Apache-2.0
// The answer harvest over document snapshots: which forms are read, the sentinel, and the
// weight and kind that a form without its own inherits.
#include <gtest/gtest.h>

#include "base/EProgException.h"
#include "grading/DocumentSnapshot.h"
#include "grading/Harvest.h"
#include "grading/TextRules.h"

namespace pubshell {
namespace {

using Texts = std::vector<std::string>;
const std::optional<std::string> kMissing;

FormSnapshot Form(std::optional<std::string> val, std::optional<std::string> weight,
                  std::optional<std::string> tipe) {
  return {std::move(val), std::move(weight), std::move(tipe)};
}
FormSnapshot Button() {
  return Form(kMissing, kMissing, kMissing);
}

struct Harvested {
  bool framesFlag;
  TDataProc data;
};
Harvested Harvest(DocumentSnapshot snapshot) {
  SnapshotDocument document(std::move(snapshot));
  const ChosenForms chosen = ChooseForms(document);
  Harvested result{chosen.framesFlag, TDataProc('.')};
  HarvestAnswers(*chosen.forms, result.data);
  return result;
}
DocumentSnapshot Page(std::vector<FormSnapshot> forms) {
  DocumentSnapshot snapshot;
  snapshot.topForms.forms = std::move(forms);
  return snapshot;
}

TEST(Harvest, WhatEachFormAdds) {
  struct Case {
    const char* name;
    std::vector<FormSnapshot> forms;
    Texts values, weights, kinds;
  };
  for (const Case& c : {
           Case{"no forms", {}, {}, {}, {}},
           Case{"forms without val", {Button(), Form(kMissing, "1", "0")}, {}, {}, {}},
           Case{"all three readable", {Form("ab", "2", "0")}, {"ab"}, {"2"}, {"0"}},
           Case{"question, button, question",
                {Form("a", "1", "0"), Button(), Form("b", "3", "1")},
                {"a", "b"},
                {"1", "3"},
                {"0", "1"}},
           Case{"first form lacks weight",
                {Form("a", kMissing, "0"), Form("b", "2", "1")},
                {"a", "b"},
                {"", "2"},
                {"", "1"}},
           Case{"third form lacks tipe",
                {Form("a", "1", "0"), Form("b", "2", "1"), Form("c", "3", kMissing)},
                {"a", "b", "c"},
                {"1", "2", "3"},
                {"0", "1", "1"}},
           Case{"val without weight inherits both",
                {Form("a", "5", "8"), Form("b", kMissing, "0")},
                {"a", "b"},
                {"5", "5"},
                {"8", "8"}},
           Case{"a button does not reset what was read",
                {Form("a", "5", "2"), Form(kMissing, "9", "9"), Form("b", kMissing, kMissing)},
                {"a", "b"},
                {"5", "5"},
                {"2", "2"}},
           Case{"empty val is a question", {Form("", "1", "0")}, {""}, {"1"}, {"0"}},
           Case{"val of one code 0 is taken for unread", {Form(std::string(1, '\0'), "1", "0")}, {}, {}, {}},
       }) {
    const Harvested h = Harvest(Page(c.forms));
    EXPECT_FALSE(h.framesFlag) << c.name;
    EXPECT_EQ(h.data.Values(), c.values) << c.name;
    EXPECT_EQ(h.data.Weights(), c.weights) << c.name;
    EXPECT_EQ(h.data.Kinds(), c.kinds) << c.name;
  }
}

TEST(Harvest, AFramedPageIsReadFromItsFirstFrame) {
  DocumentSnapshot framed = Page({Form("top", "1", "0")});
  framed.framesLength = 2;
  framed.firstFrameForms.forms = {Form("first", "1", "0")};
  const Harvested h = Harvest(framed);
  EXPECT_TRUE(h.framesFlag);
  EXPECT_EQ(h.data.Values(), Texts{"first"});

  // A first frame without forms gives nothing, whatever other frames or the top page hold.
  framed.firstFrameForms.forms.clear();
  const Harvested empty = Harvest(framed);
  EXPECT_TRUE(empty.framesFlag);
  EXPECT_TRUE(empty.data.Values().empty());
}

TEST(Harvest, FailuresOutsideTheFormReadsPassOn) {
  DocumentSnapshot noDocument;
  noDocument.error = "no document";
  EXPECT_THROW(Harvest(noDocument), Exception);

  DocumentSnapshot noForms = Page({});
  noForms.topForms.error = "forms is not an object";
  try {
    Harvest(noForms);
    FAIL();
  } catch (const EProgException&) {
    FAIL() << "a document failure is no program error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "forms is not an object");
  }
}

TEST(Harvest, AFirstFormWithoutWeightEndsInError106) {
  Harvested h = Harvest(Page({Form("a", kMissing, kMissing), Form("b", "1", "0")}));
  h.data.SetAnswers("a\nb");
  try {
    h.data.Score();
    FAIL();
  } catch (const EProgException& e) {
    EXPECT_EQ(e.FCode, 106);
  }
}

TEST(Harvest, NoQuestionsAgainstAnswerLines) {
  Harvested h = Harvest(Page({Button()}));
  h.data.SetAnswers("");
  EXPECT_THROW(
      {
        try {
          h.data.Score();
        } catch (const EProgException&) {
          FAIL() << "no questions and no lines is the uncoded invalid operation";
        }
      },
      Exception);
  h.data.SetAnswers("a\r\n");
  try {
    h.data.Score();
    FAIL();
  } catch (const EProgException& e) {
    EXPECT_EQ(e.FCode, 105);
  }
}

}  // namespace
}  // namespace pubshell
