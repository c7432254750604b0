#include "core/console_counts.h"

#include <gtest/gtest.h>

#include "core/address.h"
#include "core/text.h"

namespace lanmora {
namespace {

// The counts as the consoles have always worked them out, from the whole line.
long keystrokesOf(const std::string& line) {
  return static_cast<long>(line.size()) - static_cast<long>(pos1("]", line)) -
         static_cast<long>(pos1(">", line));
}
std::size_t wordCountOf(const std::string& line) {
  return contains(line, " ") ? lastWord(line).size()
                             : static_cast<std::size_t>(std::max(keystrokesOf(line), 0L));
}

const char* const kLines[] = {
    "",
    "<Quidway>",
    "[Quidway]display ip",
    "[Quidway]ip route ",
    "abc ",
    "a b ",
    "a  b",
    "a b\t",
    "x a\tb c",
    "a \t b",
    "   ",
    "[R]ping 10.0.0.1  ",
    "x>y]z",
    "]>",
    "[路由器]sysname 名字",
    "<R>\tabc",
};

TEST(LineCountsTest, TypingKeyByKeyCountsAsTheWholeLine) {
  for (std::string_view text : kLines) {
    Terminal screen;
    LineCounts counts;
    std::string typed;
    for (char c : text) {
      screen.write(std::string(1, c));
      typed += c;
      counts.measure(screen);
      ASSERT_EQ(counts.line(), typed);
      EXPECT_EQ(counts.keystrokes(), keystrokesOf(typed)) << typed;
      EXPECT_EQ(counts.wordCount(), wordCountOf(typed)) << typed;
    }
  }
}

TEST(LineCountsTest, EditsOtherThanTypingAreMeasuredAfresh) {
  Terminal screen;
  LineCounts counts;
  screen.write("[R]ip address 1");
  counts.measure(screen);
  screen.backspace();
  screen.write("2 24");
  counts.measure(screen);
  EXPECT_EQ(counts.line(), "[R]ip address 2 24");
  EXPECT_EQ(counts.wordCount(), 2u);
  // Enter: the last line is still the command until something is typed on the new row.
  screen.newLine();
  counts.measure(screen);
  EXPECT_EQ(counts.line(), "[R]ip address 2 24");
  screen.write("<R>");
  counts.measure(screen);
  EXPECT_EQ(counts.line(), "<R>");
  EXPECT_EQ(counts.keystrokes(), 0);
  screen.setLastLine("[R]a b");
  counts.measure(screen);
  EXPECT_EQ(counts.wordCount(), 1u);
  counts.take("[R]quit");
  EXPECT_EQ(counts.keystrokes(), 4);
  screen.write("c");
  counts.measure(screen);
  EXPECT_EQ(counts.line(), "[R]a bc");
  EXPECT_EQ(counts.wordCount(), 2u);
}

TEST(LineCountsTest, CaptionAndWidening) {
  CaptionTexts texts{" fl=", " kn=", " key:", " L-h="};
  EXPECT_EQ(countsCaption("ROA", texts, 3, 2, 65, 7), "ROA fl=3 kn=2 key:65 L-h=7");
  EXPECT_EQ(countsCaption("PCA", {" fl=", " kn=", " key:", ""}, 3, 2, 65), "PCA fl=3 kn=2 key:65");
  WindowFrame frame;
  frame.width = 450;
  frame.left = 330;
  widen(frame, {45, 8, 6}, 45, 'A');
  EXPECT_EQ(frame.width, 450);
  widen(frame, {45, 8, 6}, 46, vk::kBackspace);
  EXPECT_EQ(frame.width, 450);
  widen(frame, {45, 8, 6}, 46, 'A');
  EXPECT_EQ(frame.width, 458);
  EXPECT_EQ(frame.left, 324);
}

}  // namespace
}  // namespace lanmora
