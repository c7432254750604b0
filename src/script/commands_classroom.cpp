// Script commands of the classroom: datagrams from the teacher's machine, the submission, the
// homework window and the status bar.
#include <cctype>

#include "core/text.h"
#include "script/script_player.h"

namespace lanmora {

namespace {

// "FROM REST": the sender's address, then the datagram after one blank.
std::pair<std::string, std::string> senderAndBytes(std::string_view arguments,
                                                   std::string_view usage) {
  std::string text = trimLeft(arguments);
  std::size_t blank = text.find(' ');
  if (text.empty() || blank == std::string::npos) throw ScriptError(std::string(usage));
  return {text.substr(0, blank), text.substr(blank + 1)};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Pairs of hexadecimal digits, blanks between them allowed.
std::string fromHex(std::string_view text) {
  std::string bytes;
  int high = -1;
  for (char c : text) {
    if (c == ' ') continue;
    int digit = hexDigit(c);
    if (digit < 0)
      throw ScriptError("udphex needs hexadecimal digits, not '" + std::string(1, c) + "'");
    if (high < 0) {
      high = digit;
    } else {
      bytes += static_cast<char>(high * 16 + digit);
      high = -1;
    }
  }
  if (high >= 0) throw ScriptError("udphex needs pairs of hexadecimal digits");
  return bytes;
}

std::vector<std::string> listLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

void addClassroomCommands(ScriptPlayer& player) {
  player.define("udp", [&player](std::string_view arguments) {
    auto [from, text] = senderAndBytes(arguments, "udp needs FROM TEXT");
    player.program().teacherLink().receive(from, text);
  });
  player.define("udphex", [&player](std::string_view arguments) {
    auto [from, hex] = senderAndBytes(arguments, "udphex needs FROM HEX");
    player.program().teacherLink().receive(from, fromHex(hex));
  });
  // The menu entries, which a main window that takes no input does not run.
  player.define("submit", [&player](std::string_view) {
    if (player.program().workspace().acceptsInput())
      player.program().submission().start(HomeworkSubmission::Trigger::Menu);
  });
  player.define("homework", [&player](std::string_view) {
    Homework& homework = player.program().homework();
    if (!player.program().workspace().acceptsInput() || !homework.show()) return;
    player.out() << "window: " << Homework::kCaption << '\n';
    for (const std::string& line : listLines(homework.text()))
      player.out() << line << '\n';
  });
  player.define("classroom", [&player](std::string_view) {
    const TeacherLink& link = player.program().teacherLink();
    player.out() << "clock:" << link.statusText() << '\n';
    player.out() << "caption: " << link.captionSuffix() << '\n';
  });
}

}  // namespace lanmora
