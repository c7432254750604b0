/*
 * Pins down how Terminal turns edits into rows, which text() joins with "\n". An empty last row
 * stands for a trailing line break: it shows in the text as the final "\n", but lineCount() leaves
 * it out. The tests make the edits a console needs, then read rows, text and the revision counter
 * back.
 */
#include "core/terminal.h"

#include <gtest/gtest.h>

#include <functional>

namespace lanmora {
namespace {

TEST(Terminal, ATrailingEmptyRowIsNotALine) {
  Terminal screen;
  EXPECT_EQ(screen.lineCount(), 0u);
  EXPECT_EQ(screen.lastLine(), "");
  screen.write("<Quidway>sys");
  screen.newLine();  // Enter
  EXPECT_EQ(screen.lineCount(), 1u);
  EXPECT_EQ(screen.lastLine(), "<Quidway>sys");
  EXPECT_TRUE(screen.endsWithLineBreak());
}

TEST(Terminal, AddedLinesFollowTheTextAreaRules) {
  // After Enter the output lines keep a line break after them and the prompt goes on the
  // empty row that is left.
  Terminal screen(Rows{"<Quidway>sys", ""});
  screen.addLine("Enter system view, return to user view with Ctrl+Z.");
  screen.write("[Quidway]");
  EXPECT_EQ(screen.text(),
            "<Quidway>sys\nEnter system view, return to user view with Ctrl+Z.\n[Quidway]");
  // Without a trailing break the line is added below the last one and no break follows it.
  screen.addLine("x");
  EXPECT_EQ(screen.rows(),
            (Rows{"<Quidway>sys", "Enter system view, return to user view with Ctrl+Z.",
                  "[Quidway]", "x"}));
  // An empty screen takes the line and a break.
  Terminal empty;
  empty.addLine("a");
  EXPECT_EQ(empty.text(), "a\n");
  EXPECT_EQ(empty.lineCount(), 1u);
}

TEST(Terminal, AnItemWithLineBreaksAddsAllItsLines) {
  Terminal screen(Rows{"[Quidway]ip?", ""});
  screen.addLine("\naddress <IP> <mask>\n\n");
  EXPECT_EQ(screen.rows(), (Rows{"[Quidway]ip?", "", "address <IP> <mask>", "", "", ""}));
  Terminal noBreak(Rows{"<Quidway>"});
  noBreak.addLine("a\nb");
  EXPECT_EQ(noBreak.rows(), (Rows{"<Quidway>", "a", "b"}));
}

TEST(Terminal, BackspaceRemovesOneCharacterOrTheLineBreak) {
  Terminal screen;
  screen.setText("<Quidway>路\n");
  screen.backspace();
  EXPECT_EQ(screen.text(), "<Quidway>路");
  // The character takes three bytes in UTF-8, so removing a single byte would leave a broken
  // sequence behind.
  screen.backspace();
  EXPECT_EQ(screen.text(), "<Quidway>");
  screen.setLastLine("[Quidway]");
  EXPECT_EQ(screen.text(), "[Quidway]");
}

TEST(Terminal, TextRoundTripsThroughRows) {
  Terminal screen;
  screen.setText("a\r\n\r\nb\n");
  // "\r\n" is one break and comes back as "\n". The empty row in the middle counts as a line; only
  // the trailing one does not.
  EXPECT_EQ(screen.rows(), (Rows{"a", "", "b", ""}));
  EXPECT_EQ(screen.lineCount(), 3u);
  EXPECT_EQ(screen.line(1), "");
  screen.setLine(1, "mid");
  EXPECT_EQ(screen.text(), "a\nmid\nb\n");
}

TEST(Terminal, EveryEditCountsAndReadingDoesNot) {
  Terminal screen(Rows{"<Quidway>"});
  std::vector<std::function<void()>> edits = {
      [&] { screen.write("sys"); },
      [&] { screen.newLine(); },
      [&] { screen.addLine("[Quidway]"); },
      [&] { screen.backspace(); },
      [&] { screen.setLastLine("x"); },
      [&] { screen.setLine(0, "y"); },
      [&] { screen.setText("a\nb"); },
      [&] { screen.setRows({"c"}); },
      [&] { screen.clear(); },
  };
  std::uint64_t before = screen.revision();
  for (const auto& edit : edits) {
    edit();
    // Moving before on after each edit makes every edit raise the revision by itself; the size of
    // the step is left open.
    EXPECT_GT(screen.revision(), before);
    before = screen.revision();
  }
  (void)screen.text();
  (void)screen.lastLine();
  (void)screen.lineCount();
  EXPECT_EQ(screen.revision(), before);
}

}  // namespace
}  // namespace lanmora
