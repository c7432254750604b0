// The reference and instruction texts the program shows in its reference windows. They are
// fixed content: nothing here reads or writes the configuration, and nothing typed into a window
// comes back here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lanmora::reference {

// One tab of a tabbed window: its caption and its text (lines parted by '\n').
struct Tab {
  std::string_view caption;
  std::string_view text;
};

// One row of the command reference: what is typed at the console (prompt and command) and what
// it does. A row without a meaning is shown as it stands (a heading, a divider, a blank line).
struct CommandRow {
  std::string_view typed;
  std::string_view meaning;
};

// The command reference: hosts, switches and routers, each row as the program shows it.
std::span<const CommandRow> commandRows();
std::vector<std::string> commandReference();
// Where the explanation of a command row begins (display columns; a wider command takes two
// blanks instead), and the mark before it.
inline constexpr std::size_t kMeaningColumn = 50;
inline constexpr std::string_view kMeaningMark = "；";
// Explanations of commands the program accepts but keeps nothing of end with this note.
inline constexpr std::string_view kAcceptedOnly = "（本程序只接受，不保存）";

// The theory course, seven tabs; the usage guide, four tabs.
std::span<const Tab> theoryCourse();
std::span<const Tab> usageGuide();

// The usage notes, one line per row, read-only in their window.
std::span<const std::string_view> usageNotes();

// The lines of a text (a final line break ends the last line and starts none).
std::vector<std::string> lines(std::string_view text);
// The columns a text takes in a fixed-pitch CJK font: a character beyond ASCII takes two.
std::size_t displayWidth(std::string_view text);

}  // namespace lanmora::reference
