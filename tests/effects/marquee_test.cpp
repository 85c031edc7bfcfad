/*
 * Runs the Timer1Timer handler tick by tick on a name staged in Unit1 and compares the label's
 * caption with the text expected for each tick. A slide drops one leading character per tick; the
 * lead-in after it brings the name back behind 31 blanks, then 30, down to one. One test follows a
 * single name and its counters through 47 ticks, the other starts each of its cases from chosen
 * counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/effects/MarqueeTexts.h"
#include "tests/support/WindowFixture.h"

namespace {

using MarqueeTest = WindowFixture;

const std::vector<std::string> kAbcSlide = {"abc.mp3", "bc.mp3", "c.mp3", ".mp3", "mp3", "p3", "3"};

// A lead-in tick shows one blank more than the B it finds: tick 8 leaves 30, so tick 9 shows 31
// blanks and leaves 29. Tick 39 shows the last blank and leaves S at 0, so the second slide starts
// without the empty text of tick 1.
TEST_F(MarqueeTest, WorkedExampleTickByTick) {
  StageName(U"abc.mp3");
  struct Counters {
    int tick, L, B, S;
  };
  // L, B, S at the end of the ticks that the example lists.
  // clang-format off
  const Counters kAfter[] = {
      {1,  0, 0,  0},
      {2,  0, 0,  1},
      {7,  0, 0,  6},
      {8,  1, 30, -1},
      {9,  1, 29, -1},
      {10, 1, 28, -1},
      {38, 1, 0,  -1},
      {39, 0, 0,  0},
      {40, 0, 0,  1},
      {46, 1, 30, -1},
      {47, 1, 29, -1},
  };
  // clang-format on
  const std::vector<std::string> expected =
      Then({{""}, kAbcSlide, LeadIn("abc.mp3"), kAbcSlide, {Lead(31, "abc.mp3")}});

  // Index of the next row of kAfter, whose ticks must ascend. A row out of order would never match
  // and would block those after it, which the check after the loop catches.
  std::size_t next = 0;
  for (int tick = 1; tick <= 47; ++tick) {
    SCOPED_TRACE("tick " + std::to_string(tick));
    Run(&TForm1::Timer1Timer);
    EXPECT_EQ(Form().Label1->Caption(), expected[tick - 1]);
    EXPECT_EQ(Unit1.MarqueePos, 7);
    if (next < std::size(kAfter) && kAfter[next].tick == tick) {
      EXPECT_EQ(Unit1.MarqueeLeadIn, kAfter[next].L);
      EXPECT_EQ(Unit1.MarqueeBlanks, kAfter[next].B);
      EXPECT_EQ(Unit1.MarqueeStart, kAfter[next].S);
      ++next;
    }
  }
  EXPECT_EQ(next, std::size(kAfter));
}

TEST_F(MarqueeTest, EdgeCasesTickByTick) {
  const std::u32string long90(90, U'n');
  const std::u32string long150 = U"ё" + std::u32string(148, U'x') + U"z";
  const std::string long90Text(90, 'n');
  const std::string long150Text = "ё" + std::string(148, 'x') + "z";
  struct Case {
    const char* what;
    std::u32string name;
    int S, L, B;  // at the first tick
    std::vector<std::string> texts;
    int silentTicks = 0;  // leading ticks that compose no text
  };
  const Case kCases[] = {
      {"one character", U"x", -1, 0, 0, Then({{"", "x"}, LeadIn("x"), {"x", Lead(31, "x")}})},
      {"empty name: only lead-ins after the first tick", U"", -1, 0, 0,
       Then({{""}, LeadIn(""), LeadIn(""), {Lead(31, "")}})},
      {"start equal to the length keeps the text, then a lead-in",
       U"abc.mp3",
       7,
       0,
       0,
       {"before", Lead(31, "abc.mp3"), Lead(30, "abc.mp3")},
       1},
      {"start past the length ends the pass at once",
       U"abc.mp3",
       12,
       0,
       0,
       {"before", Lead(31, "abc.mp3"), Lead(30, "abc.mp3")},
       1},
      {"longer than 68: nothing cut",
       long90,
       -1,
       1,
       30,
       {Lead(31, long90Text), Lead(30, long90Text)}},
      {"longer than the buffer's 99: read within the name",
       long150,
       -1,
       1,
       0,
       {Lead(1, long150Text), long150Text, std::string(148, 'x') + "z"}},
      {"UTF-8 slides by whole characters",
       U"ёж.mp3",
       -1,
       0,
       0,
       {"", "ёж.mp3", "ж.mp3", ".mp3", "mp3", "p3", "3", Lead(31, "ёж.mp3")}},
      {"an ampersand counts as one character",
       U"a&b.mp3",
       -1,
       0,
       0,
       {"", "a&b.mp3", "&b.mp3", "b.mp3", ".mp3", "mp3", "p3", "3", Lead(31, "a&b.mp3")}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The cases share one form and Unit1. The reset comes before the name is staged, since it
    // would wipe the name too.
    Unit1 = ModuleState{};
    StageName(c.name);
    Unit1.MarqueeStart = c.S;
    Unit1.MarqueeLeadIn = c.L;
    Unit1.MarqueeBlanks = c.B;
    // A text that no tick composes: while it stays, the label has been left alone.
    Form().Label1->SetCaption("before");
    for (std::size_t tick = 0; tick < c.texts.size(); ++tick) {
      SCOPED_TRACE("tick " + std::to_string(tick + 1));
      Run(&TForm1::Timer1Timer);
      EXPECT_EQ(Form().Label1->Caption(), c.texts[tick]);
      if (static_cast<int>(tick) >= c.silentTicks) {
        EXPECT_EQ(Unit1.MarqueePos, Unit1.NameLength);
      }
    }
  }
}

}  // namespace
