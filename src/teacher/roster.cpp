/*
 * Turns roster text, address lists and address ranges into students and addresses, and students
 * back into roster text. parseRoster decodes the bytes as a whole and hands each useful line to
 * addLine, which addAddresses also calls for the items of a command-line list, so both sources
 * obey the same checks. A bad line does not stop the reading: problems collect in the Roster
 * beside the students. addressRange works apart from these, counting through addresses as 32-bit
 * numbers.
 */
#include "teacher/roster.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/encoding.h"
#include "core/platform.h"
#include "coursework/submission.h"

namespace lanmora::teacher {

namespace {

// The carriage return is stripped too, which is what lets a roster with CRLF line ends parse like
// one with LF.
std::string_view trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

// "ADDRESS" or "ADDRESS:PORT"; false when it is neither.
bool endpointOf(std::string_view text, int defaultPort, Endpoint& endpoint) {
  endpoint = {std::string(text), defaultPort};
  std::size_t colon = text.find(':');
  if (colon != std::string_view::npos) {
    std::string_view port = text.substr(colon + 1);
    int value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // from_chars stops at the first character that is no digit, so the end must be checked as
    // well: '7079x' would otherwise pass as 7079.
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 ||
        value > 65535) {
      return false;
    }
    endpoint = {std::string(text.substr(0, colon)), value};
  }
  return isIpv4Address(endpoint.address);
}

// The line's students, or a problem when an item is no address.
void addLine(Roster& roster, std::size_t number, std::string_view line, int defaultPort) {
  // The first blank ends the addresses, and everything after it is the name, which may therefore
  // hold blanks itself while the comma list may not.
  std::size_t blank = line.find_first_of(" \t");
  std::string_view addresses = line.substr(0, blank);
  std::string name(
      trimmed(blank == std::string_view::npos ? std::string_view{} : line.substr(blank)));
  std::vector<Endpoint> endpoints;
  std::size_t start = 0;
  while (start <= addresses.size()) {
    std::size_t comma = addresses.find(',', start);
    std::string_view item = addresses.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    Endpoint endpoint;
    if (!item.empty()) {
      if (!endpointOf(item, defaultPort, endpoint)) {
        roster.problems.push_back(
            {number,
             "'" + std::string(item) + "' is not an IPv4 address (ADDRESS[:PORT] NAME); skipped"});
        // Students are added only after the whole line has been read, so one bad item drops the
        // good ones beside it too.
        return;
      }
      endpoints.push_back(endpoint);
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (endpoints.size() > 1 && !name.empty()) {
    roster.problems.push_back({number, "a name belongs to one address, not " +
                                           std::to_string(endpoints.size()) + "; skipped"});
    return;
  }
  if (std::string problem = nameProblem(name); !name.empty() && !problem.empty()) {
    roster.problems.push_back({number, "the name '" + name + "' cannot name a file on the share (" +
                                           problem + "); the student gets no name"});
    name.clear();
  }
  for (const Endpoint& endpoint : endpoints) {
    bool known = false;
    for (const Student& student : roster.students)
      known = known || student.endpoint == endpoint;
    if (known) {
      roster.problems.push_back({number, endpoint.text() + " is listed twice; skipped"});
      continue;
    }
    roster.students.push_back({endpoint, name});
  }
}

std::optional<std::uint32_t> addressNumber(std::string_view text) {
  if (!isIpv4Address(std::string(text))) return std::nullopt;
  std::uint32_t number = 0;
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    unsigned value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    number = number << 8 | value;
    start = dot + 1;
  }
  return number;
}

std::string addressText(std::uint32_t number) {
  return std::to_string(number >> 24) + "." + std::to_string(number >> 16 & 255) + "." +
         std::to_string(number >> 8 & 255) + "." + std::to_string(number & 255);
}

// A roster is written by one tool in one encoding: UTF-8 when all of it is, else GBK. (Line by
// line would take a GBK name whose bytes happen to be UTF-8 as well, such as 钱一, for UTF-8.)
std::string decodedRoster(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (isValidUtf8(bytes)) return std::string(bytes);
  if (std::optional<std::string> text = gbkToUtf8(bytes)) return *text;
  return decodeStoredText(bytes);
}

}  // namespace

Roster parseRoster(std::string_view bytes, int defaultPort) {
  Roster roster;
  std::string text = decodedRoster(bytes);
  std::string_view rest = text;
  // Blank and comment lines are counted as well, so the number in a problem is the line's place in
  // the file.
  for (std::size_t number = 1; !rest.empty(); ++number) {
    std::size_t end = rest.find('\n');
    std::string_view line = trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    addLine(roster, number, line, defaultPort);
  }
  return roster;
}

void addAddresses(Roster& roster, std::string_view list, int defaultPort) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    std::string_view item = trimmed(list.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (!item.empty()) addLine(roster, 0, item, defaultPort);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

std::string rosterText(const std::vector<Student>& students, int defaultPort) {
  std::string text;
  for (const Student& student : students) {
    text +=
        student.endpoint.port == defaultPort ? student.endpoint.address : student.endpoint.text();
    if (!student.name.empty()) text += " " + student.name;
    text += "\n";
  }
  return text;
}

AddressRange addressRange(std::string_view text) {
  AddressRange range;
  std::string_view whole = trimmed(text);
  std::size_t dash = std::string_view::npos;
  std::size_t width = 0;
  // The marks are tried in this order, not by their position in the text. The first two take three
  // bytes each in UTF-8, hence the width kept for cutting.
  for (std::string_view mark : {"\xE2\x80\x93", "\xE2\x80\x94", "-", "~"}) {
    if (std::size_t at = whole.find(mark); at != std::string_view::npos) {
      dash = at;
      width = mark.size();
      break;
    }
  }
  if (dash == std::string_view::npos) {
    range.problem =
        "'" + std::string(whole) + "' is no range FIRST-LAST (192.168.3.11-192.168.3.50)";
    return range;
  }
  std::string first(trimmed(whole.substr(0, dash)));
  std::string last(trimmed(whole.substr(dash + width)));
  // Only the last number: the first three are the first address's.
  if (!last.empty() && last.find('.') == std::string::npos) {
    last = first.substr(0, first.rfind('.') + 1) + last;
  }
  std::optional<std::uint32_t> from = addressNumber(first);
  std::optional<std::uint32_t> to = addressNumber(last);
  if (!from || !to) {
    range.problem = "'" + std::string(!from ? first : last) + "' is not an IPv4 address";
    return range;
  }
  if (*from > *to) {
    range.problem = "the range ends before it begins";
  } else if (*from >> 24 == 0 || *to >> 24 >= 224) {
    range.problem = "a range of students' machines lies between 1.0.0.0 and 223.255.255.255";
  } else if (*to - *from >= kMaxRange) {
    range.problem = "a range holds at most " + std::to_string(kMaxRange) + " addresses";
  }
  if (!range.problem.empty()) return range;
  for (std::uint32_t number = *from;; ++number) {
    std::uint32_t lastNumber = number & 255;
    if (lastNumber != 0 && lastNumber != 255) range.addresses.push_back(addressText(number));
    // The end is tested after use, so the last address itself is included and a range of one
    // address works.
    if (number == *to) break;
  }
  return range;
}

}  // namespace lanmora::teacher
