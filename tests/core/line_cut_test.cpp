#include "core/line_cut.h"

#include <gtest/gtest.h>

namespace lanmora {
namespace {

// "中" and "文" are three bytes each.
TEST(LineCutTest, ByteCountsKeepWholeCharactersOnly) {
  struct Case {
    std::string_view text;
    std::ptrdiff_t start;
    std::size_t count;
    std::string_view kept;
  } cases[] = {
      {"1234567中", 1, 9, "1234567"},     // the cut falls inside the last character
      {"1234567中", 1, 10, "1234567中"},  // exactly up to its end
      {"ab中文", 1, 6, "ab中"},
      {"中文", 1, 2, ""},    // not even one whole character
      {"中文", 2, 5, "文"},  // a start inside a character moves on to the next
      {"中文", 3, 1, ""},
      {"abc", 0, 2, "ab"},  // positions below 1 count as 1
      {"abc", 5, 2, ""},
      {"abc", 2, cut::kRest, "bc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cut::copy(c.text, c.start, c.count), c.kept) << c.text << " " << c.start;
  }
  EXPECT_EQ(cut::prefix("1234567中", 9), "1234567");
  EXPECT_EQ(cut::prefix("中", 3), "中");
}

TEST(LineCutTest, LastCharactersAreWhole) {
  EXPECT_EQ(cut::lastCharacter("e0/中"), "中");
  EXPECT_EQ(cut::lastCharacter("s0"), "0");
  EXPECT_EQ(cut::lastCharacter(""), "");
  EXPECT_EQ(cut::withoutLastCharacter("ab中"), "ab");
  EXPECT_EQ(utf8::characterCount("ab中文"), 4u);
  EXPECT_EQ(utf8::lastCharactersStart("ab中文", 2), 2u);
  EXPECT_EQ(utf8::lastCharactersStart("ab", 5), 0u);
}

TEST(LineCutTest, WordsAreFoundTheWayTheConsolesCount) {
  EXPECT_EQ(cut::argumentAfter("[R]ping 10.0.0.1", "]ping"), "10.0.0.1");
  EXPECT_EQ(cut::argumentAfter("[R]display", "]ping"), "");
  // An absent word still cuts, its length into the text.
  EXPECT_EQ(cut::afterWordAndBlank("abcdefgh", "vlan"), "efgh");
  EXPECT_EQ(cut::textAfter("route add gw 10.0.0.1", "gw", 1), "10.0.0.1");
  EXPECT_EQ(cut::upTo("[S-vlan2]undo", "]"), "[S-vlan2]");
  EXPECT_EQ(cut::firstWord("2 name sales"), "2");
}

}  // namespace
}  // namespace lanmora
