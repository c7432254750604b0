// Script commands of the classroom: datagrams from the teacher's machine, the submission, the
// homework window and the status bar.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <map>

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

// What `await` can wait for: a count of the link's events, and what the error says when it did
// not come.
struct Awaited {
  std::string_view name;
  std::uint64_t ClassroomEvents::*count;
  std::string_view missing;
};
constexpr Awaited kAwaited[] = {
    {"exam", &ClassroomEvents::exams, "no exam file came"},
    {"announcement", &ClassroomEvents::announcements, "no server was announced"},
    {"exam-start", &ClassroomEvents::examStarts, "no exam started"},
    {"exam-end", &ClassroomEvents::examEnds, "the exam did not end"},
    {"submitted", &ClassroomEvents::submissions, "no submission ended"},
};
constexpr std::string_view kAwaitUsage =
    "await needs exam, announcement, exam-start, exam-end or submitted, then SECONDS";

}  // namespace

void addClassroomCommands(ScriptPlayer& player) {
  // Waits until the thing has happened once more than the awaits of its kind before took; a
  // thing that came meanwhile counts, so the network cannot outrun the script.
  player.define("await", [&player, taken = std::map<std::string_view, std::uint64_t>()](
                             std::string_view arguments) mutable {
    std::vector<std::string> words = ScriptPlayer::words(arguments);
    const Awaited* what = nullptr;
    for (const Awaited& awaited : kAwaited) {
      if (!words.empty() && words[0] == awaited.name) what = &awaited;
    }
    int seconds = 0;
    if (words.size() == 2) {
      auto [end, error] =
          std::from_chars(words[1].data(), words[1].data() + words[1].size(), seconds);
      if (error != std::errc() || end != words[1].data() + words[1].size()) seconds = 0;
    }
    if (what == nullptr || seconds <= 0) throw ScriptError(std::string(kAwaitUsage));
    const TeacherLink& link = player.program().teacherLink();
    std::uint64_t& seen = taken[what->name];
    auto came = [&] { return link.events().*(what->count) > seen; };
    std::int64_t until = player.lab().timers().now() + std::int64_t{seconds} * 1000;
    if (!player.runUntil(until, came)) {
      throw ScriptError("await " + std::string(what->name) + ": " + std::string(what->missing) +
                        " within " + std::to_string(seconds) + " s");
    }
    ++seen;
  });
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
