// Every command of the command reference, typed at the prompt the reference shows, does what a
// command does: it changes the configuration, shows something or leads to another prompt, and
// it is never answered with the console's "not recognised".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/temporary_folder.h"
#include "core/text.h"
#include "reference/texts.h"
#include "script/script_player.h"

namespace lanmora {
namespace {

// None holds until the first heading is met; no checkSection call asks for it, so an entry filed
// under it would go untested.
enum class Section { None, Host, Switch, Router };

// One command line of the reference, cut in two: prompt followed by command gives back the typed
// text. "PCA login: root" becomes prompt "PCA login: " and command "root".
struct Entry {
  Section section;
  std::string prompt;
  std::string command;
  // Turns the check round: the command must leave Session::state() as it was, and no visible
  // effect is asked for.
  bool acceptedOnly;
};

// Takes blanks from the right end only. The left end must stay, because promptOf matches router
// and switch prompts from the first character.
std::string trimRight(std::string text) {
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

// Returns the prompt that a typed line starts with, including the blank that closes a host prompt,
// or an empty string when it finds none, which entries() reports as a failure.
std::string promptOf(Section section, const std::string& typed) {
  if (section == Section::Host) {
    // The ends are tried in this order, not by their place in the line, so a "# " anywhere wins
    // over "login: ".
    for (std::string_view end : {"# ", "login: ", "password: "}) {
      std::size_t at = typed.find(end);
      if (at != std::string::npos) return typed.substr(0, at + end.size());
    }
    return {};
  }
  // Three of these questions end in a colon, so the bracket search below would miss them or cut at
  // some later '>'. They have to be tried first.
  for (std::string_view question :
       {"rommon>", "tftp server ip address:", "flash name:", "password:"}) {
    if (startsWith(typed, question)) return std::string(question);
  }
  char close = startsWith(typed, "[") ? ']' : '>';
  std::size_t at = typed.find(close);
  return at == std::string::npos ? std::string() : typed.substr(0, at + 1);
}

// Walks the reference once, in order. A heading sets the section for the lines after it, and only
// lines holding the meaning mark become entries, so the result keeps the order in which the
// commands build on one another.
std::vector<Entry> entries() {
  std::vector<Entry> result;
  Section section = Section::None;
  for (const std::string& line : reference::commandReference()) {
    std::string bare = trim(line);
    if (bare == "计算机命令") section = Section::Host;
    if (bare == "交换机命令") section = Section::Switch;
    if (bare == "路由器命令") section = Section::Router;
    std::size_t mark = line.find(reference::kMeaningMark);
    if (mark == std::string::npos) continue;
    // The blanks that pad the command out to the meaning column have to go, or they would be typed
    // as part of it.
    std::string typed = trimRight(line.substr(0, mark));
    std::string prompt = promptOf(section, typed);
    // EXPECT, since ASSERT cannot be used in a function that returns a value. The entry is still
    // added, with an empty prompt and the whole text as its command.
    EXPECT_FALSE(prompt.empty()) << line;
    result.push_back(
        {section, prompt, typed.substr(prompt.size()), endsWith(line, reference::kAcceptedOnly)});
  }
  return result;
}

// One running program, driven through the lab-script commands as a person types.
class Session {
 public:
  Session() : program_({folder_.path(), &shell_}), player_(program_, shell_, out_) {
    addAllCommands(player_);
  }

  // ASSERT leaves only this function, so a caller goes on after a failed line.
  void play(const std::string& line) {
    std::istringstream script(line);
    ASSERT_EQ(player_.run(script), 0) << line << "\n" << out_.str();
  }
  // Empty text sends Enter alone; reachRouterOrSwitchPrompt uses that to get past a line that is
  // no prompt it knows.
  void enter(const std::string& text) {
    if (!text.empty()) play("type " + text);
    play("key Enter");
  }

  // Null when no console is active. rows() and lastLine() then give empty values, so callers can
  // compare without checking first.
  Console* console() { return program_.activeConsole(); }
  Rows rows() { return console() == nullptr ? Rows{} : console()->screen().rows(); }
  std::string lastLine() { return console() == nullptr ? "" : console()->screen().lastLine(); }
  Lab& lab() { return program_.lab(); }

  // Everything a command can change besides the screen.
  std::string state() {
    // Read from the file on disk, so a setting counts as changed once it has been written there. A
    // file that does not exist yet adds nothing.
    std::ifstream file(lab().pathOf(Lab::kStoreFile));
    std::stringstream text;
    if (file) text << file.rdbuf();
    const AclValues& acl = lab().acl;
    const RomMonitorValues& rom = lab().rom;
    // The bars keep neighbouring values apart: without them "1" and "23" would look the same as
    // "12" and "3".
    text << "|" << acl.number << "|" << acl.ruleBuffer << "|" << acl.natAddress << "|"
         << rom.ipAddress << "|" << rom.subnetMask << "|" << rom.tftpServer << "|" << rom.tftpFile;
    return text.str();
  }

 private:
  // Members are built in this order and destroyed in reverse: shell_ needs out_, program_ needs
  // folder_ and shell_, and player_ needs all but the folder.
  TemporaryFolder folder_{"lanmora-reference"};
  std::ostringstream out_;
  ScriptShell shell_{out_};
  Program program_;
  ScriptPlayer player_;
};

// What a router or switch user types from the user view to reach the view of a prompt.
std::vector<std::string> stepsTo(const std::string& prompt, const std::string& name) {
  if (prompt == "<" + name + ">") return {};
  if (prompt == "[" + name + "]") return {"system-view"};
  // Drops "[", the name and "-" in front and "]" behind. For "[Quidway-rip]" that is substr(9, 13
  // - 7 - 3), which gives "rip". The prompt must carry this very name.
  std::string view = prompt.substr(name.size() + 2, prompt.size() - name.size() - 3);
  std::string step;
  if (startsWith(view, "Ethernet") || startsWith(view, "Serial")) {
    step = "interface " + view;
    // Index 10 is the first letter after "interface ", so "interface Ethernet0" is typed as
    // "interface ethernet0".
    step[10] = static_cast<char>(step[10] - 'A' + 'a');
  } else if (startsWith(view, "Vlan-interface")) {
    // Skips the 14 characters of "Vlan-interface": "Vlan-interface1" becomes "interface vlan 1".
    // The capital V keeps it apart from the plain vlan view below.
    step = "interface vlan " + view.substr(14);
  } else if (startsWith(view, "vlan")) {
    step = "vlan " + view.substr(4);
  } else if (startsWith(view, "acl-")) {
    step = "acl " + view.substr(4);
  } else if (view == "rip") {
    step = "rip";
  } else if (view == "ospf") {
    step = "ospf enable";
  } else if (view == "ui-vty0-4") {
    step = "user-interface vty 0 4";
  } else if (view == "luser-ftp") {
    step = "local-user ftp";
  } else {
    ADD_FAILURE() << "no way known to the view of " << prompt;
  }
  return {"system-view", step};
}

void reachRouterOrSwitchPrompt(Session& session, const std::string& prompt) {
  // Staying where the last entry ended lets lines follow each other in one view, and lets an entry
  // answer a question the entry before it raised.
  if (session.lastLine() == prompt) return;
  ASSERT_FALSE(prompt == "password:" || prompt == "flash name:" ||
               prompt == "tftp server ip address:")
      << "the reference answers a question nobody asked: " << prompt;
  if (prompt == "rommon>") {
    session.play("key Ctrl+Break");
    return;
  }
  // Goes back to the user view one level at a time. The limit of ten ends the walk on a console
  // that never gets there, and checkSection then reports the wrong prompt.
  for (int step = 0; step < 10; ++step) {
    std::string last = session.lastLine();
    if (startsWith(last, "<") && endsWith(last, ">")) break;
    if (startsWith(last, "rommon>")) {
      session.enter("reset");
    } else if (endsWith(last, "]")) {
      session.enter("quit");
    } else {
      session.enter("");
    }
  }
  const std::string& name = session.lab().promptName;
  for (const std::string& step : stepsTo(prompt, name))
    session.enter(step);
}

// Takes one step per round and looks at the screen again. From a closed window, opening, the login
// and the password reach "# " in three steps; from "# ", logout leads back to the login. A last
// line that fits no case uses up the rounds without typing.
void reachHostPrompt(Session& session, const std::string& prompt) {
  for (int step = 0; step < 4 && session.lastLine() != prompt; ++step) {
    Console* console = session.console();
    std::string last = session.lastLine();
    if (console == nullptr || console->window() != WindowId::HostConsole) {
      session.play("open PCA");
    } else if (endsWith(last, "login: ")) {
      session.enter("root");
    } else if (last == "password: ") {
      session.enter(session.lab().settings().rootPassword());
    } else if (endsWith(last, "# ")) {
      session.enter("logout");
    }
  }
}

// Compares whole rows, so a question mark inside a help text or a display does not count.
bool unrecognised(const Rows& rows, std::size_t from) {
  for (std::size_t i = from; i < rows.size(); ++i) {
    if (rows[i] == "?" || rows[i] == " protocol ?") return true;
  }
  return false;
}

// Plays a whole section in one session, so each command meets the settings and the prompt left by
// the ones before it. Reordering the reference can therefore change the outcome.
void checkSection(Section section, std::string_view device) {
  std::vector<Entry> all = entries();
  Session session;
  session.play("open " + std::string(device));
  // Without this, a heading that no longer matches would leave the section empty and the test
  // would pass on nothing.
  bool any = false;
  for (const Entry& entry : all) {
    if (entry.section != section) continue;
    any = true;
    std::string typed = entry.prompt + entry.command;
    SCOPED_TRACE(typed);
    if (section == Section::Host) {
      reachHostPrompt(session, entry.prompt);
    } else {
      reachRouterOrSwitchPrompt(session, entry.prompt);
    }
    // Ends the section at the first prompt not reached, also after a failed ASSERT in the reach
    // functions, which returns from those alone.
    ASSERT_EQ(session.lastLine(), entry.prompt) << "the program shows another prompt";

    // Taken once the prompt is reached, so the steps leading there do not count as the command's
    // effect.
    Rows before = session.rows();
    std::string stateBefore = session.state();
    session.enter(entry.command);
    Rows after = session.rows();
    std::string stateAfter = session.state();

    // The rows from the typed line on; all of them when the screen was cleared meanwhile.
    std::size_t from = after.size() >= before.size() ? before.size() - 1 : 0;
    EXPECT_FALSE(unrecognised(after, from)) << "not recognised";
    if (entry.acceptedOnly) {
      EXPECT_EQ(stateBefore, stateAfter) << "said to keep nothing, but it does";
      continue;
    }
    // A silent command adds one row, the next prompt. From five rows, six show nothing, seven hold
    // a display, and two mean the screen was cleared.
    bool shown = after.size() > before.size() + 1 || after.size() < before.size();
    bool newPrompt = session.lastLine() != entry.prompt;
    bool closed = session.console() == nullptr;
    // A ROM-monitor setting ("tftp_server=ADDRESS") may give a value an earlier line set already.
    std::size_t equals = entry.command.find('=');
    // A value must follow the '=': an empty one would be found in any state.
    bool holdsSetting = equals != std::string::npos && equals + 1 < entry.command.size() &&
                        contains(stateAfter, entry.command.substr(equals + 1));
    EXPECT_TRUE(stateAfter != stateBefore || shown || newPrompt || closed || holdsSetting)
        << "nothing to see: no change, no display, no new prompt";
  }
  EXPECT_TRUE(any);
}

TEST(CommandReference, HostCommandsWorkAtTheirPrompts) {
  checkSection(Section::Host, "PCA");
}

TEST(CommandReference, SwitchCommandsWorkAtTheirPrompts) {
  checkSection(Section::Switch, "SWA");
}

TEST(CommandReference, RouterCommandsWorkAtTheirPrompts) {
  checkSection(Section::Router, "ROA");
}

TEST(CommandReference, HostSectionBeginsWithTheRootLogin) {
  TemporaryFolder folder("lanmora-reference");
  ScriptShell shell(std::cout);
  // A lab on a new, empty folder, so rootPassword() is the value that holds before anything has
  // been set.
  Lab lab({folder.path(), &shell});
  std::vector<Entry> all = entries();
  auto host = std::find_if(all.begin(), all.end(),
                           [](const Entry& e) { return e.section == Section::Host; });
  ASSERT_NE(host, all.end());
  EXPECT_EQ(host->prompt + host->command, "PCA login: root");
  ++host;
  ASSERT_NE(host, all.end());
  EXPECT_EQ(host->prompt + host->command, "password: " + lab.settings().rootPassword());
  EXPECT_EQ(lab.settings().rootPassword(), "tazmo");
}

TEST(CommandReference, SectionsInOrderPartedByDashes) {
  std::vector<std::string> lines = reference::commandReference();
  std::vector<std::string> headings;
  std::size_t dividers = 0;
  for (const std::string& line : lines) {
    std::string bare = trim(line);
    if (bare == "计算机命令" || bare == "交换机命令" || bare == "路由器命令") {
      headings.push_back(bare);
    }
    // The search goes by bytes and the dash takes several in UTF-8, so a line counts when it holds
    // those bytes alone. An empty line also gives npos, hence the first test.
    if (!bare.empty() && bare.find_first_not_of("－") == std::string::npos) ++dividers;
    if (line.find(reference::kMeaningMark) != std::string::npos) {
      // The explanation stands in its column, or two blanks after a longer command.
      std::size_t mark = line.find(reference::kMeaningMark);
      // Measured in columns, not bytes, since a Chinese character is two columns wide but takes
      // three bytes in UTF-8.
      std::string before = line.substr(0, mark);
      EXPECT_TRUE(reference::displayWidth(before) == reference::kMeaningColumn ||
                  endsWith(before, "  "))
          << line;
    }
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"计算机命令", "交换机命令", "路由器命令"}));
  EXPECT_EQ(dividers, 2u);
}

}  // namespace
}  // namespace lanmora
