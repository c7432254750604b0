#include "core/console_text.h"

#include <gtest/gtest.h>

namespace lanmora {
namespace {

TEST(ConsoleText, CompletionTakesTheFirstWordInListOrder) {
  struct Case {
    ConsoleKind kind;
    const char* word;
    const char* expected;
  };
  const Case cases[] = {
      {ConsoleKind::Router, "dis", "disconnetc"},  // stands before "display"
      {ConsoleKind::Router, "sys", "sysname"},
      {ConsoleKind::Router, "deb", "debuging"},
      {ConsoleKind::Router, "zzz", ""},
      {ConsoleKind::Switch, "curr", "currect-configuration"},
      {ConsoleKind::Switch, "eth", "ethernet0/"},
      {ConsoleKind::Switch, "set", "set authentication-mode password"},
      {ConsoleKind::Host, "sh", "shutdown -h now"},
      {ConsoleKind::Host, "if", "ifconfig"},
      {ConsoleKind::Host, "sys", ""},  // router words are not host words
  };
  for (const Case& c : cases)
    EXPECT_EQ(help(c.kind, c.word), c.expected) << c.word;
}

TEST(ConsoleText, HelpEntriesAreFoundByFirstOccurrence) {
  EXPECT_EQ(helpEntry("?]vtp"), "\ndomain <name>\npassword <word>\nmode {server|client}\n\n");
  // "?>sys" lies inside the key "??>sys".
  EXPECT_EQ(helpEntryLines("?>sys"), (std::vector<std::string>{"system", ""}));
  // "?" alone (the ROM monitor prompt) opens the user-view entry, two empty lines included.
  EXPECT_EQ(helpEntryLines("?"),
            (std::vector<std::string>{"User view command:", " system", " boot", " reboot", " clock",
                                      " debugging", "", "", ""}));
  EXPECT_EQ(helpEntryLines("?-acl-x]"), (std::vector<std::string>{"rule", ""}));
  EXPECT_EQ(helpEntryLines("??link-type"),
            (std::vector<std::string>{"trunk", "access", "hybrid", ""}));
  // The last switch entry ends at the closing "??" line.
  EXPECT_EQ(helpEntryLines("??user-interface"),
            (std::vector<std::string>{"vty 0 4", "console 0", ""}));
  EXPECT_EQ(helpEntry("?nothing-like-this"), "");
  // The second "?]user-interface" entry is never found.
  EXPECT_EQ(helpEntryLines("?]user-interface"), (std::vector<std::string>{"vty 0 4", ""}));
}

}  // namespace
}  // namespace lanmora
