/*
 * Checks how roster text, comma-separated address lists and address ranges are parsed, and which
 * problems they report. Roster tests pass their result through one helper that flattens students
 * and problems into lines of text, so a single comparison covers content, order and the absence of
 * anything extra. Ranges are checked from a table of cases. The default port is 7079 throughout,
 * so any other port in an expected line came from the input.
 */
#include "teacher/roster.h"

#include <gtest/gtest.h>

#include "core/encoding.h"

namespace lanmora::teacher {
namespace {

// The students, then the problems (a refused name without the check's reason).
std::vector<std::string> shown(const Roster& roster) {
  std::vector<std::string> lines;
  for (const Student& student : roster.students)
    lines.push_back(student.endpoint.text() + " " + student.name);
  for (const RosterProblem& problem : roster.problems) {
    std::string text = problem.text;
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    if (text.rfind("the name ", 0) == 0) {
      // The ending is checked before the cut below throws it away along with the reason.
      EXPECT_NE(text.find("); the student gets no name"), std::string::npos) << text;
      text = text.substr(0, text.find(" ("));
    }
    lines.push_back("line " + std::to_string(problem.line) + ": " + text);
  }
  return lines;
}

TEST(Roster, StudentsWithAndWithoutNamesCommentsAndPorts) {
  Roster roster = parseRoster(
      "# room 3\r\n"
      "192.168.0.11 张三\r\n"
      "  192.168.0.12:7080   李 四  \r\n"
      "\r\n"
      "192.168.0.13\n"
      "192.168.0.14,192.168.0.15:7081\n"
      "\t# the teacher's own machine is not a student\n"
      "192.168.0.16\t王五",
      7079);
  // The comma line yields two students, each with its own port. Unnamed students keep a trailing
  // space here because the helper always puts one before the name.
  EXPECT_EQ(shown(roster),
            (std::vector<std::string>{"192.168.0.11:7079 张三", "192.168.0.12:7080 李 四",
                                      "192.168.0.13:7079 ", "192.168.0.14:7079 ",
                                      "192.168.0.15:7081 ", "192.168.0.16:7079 王五"}));
}

TEST(Roster, AGbkRosterReadsAsAUtf8One) {
  // 钱一 in GBK happens to be UTF-8 as well: the roster's other lines say which it is.
  std::string utf8 = "10.0.0.1 张三\n10.0.0.2 李四\n10.0.0.3 钱一\n";
  std::optional<std::string> gbk = encodeGbk(utf8);
  ASSERT_TRUE(gbk);
  // If both encodings had the same bytes, the comparisons below would prove nothing about GBK.
  ASSERT_NE(*gbk, utf8);
  EXPECT_EQ(shown(parseRoster(*gbk, 7079)), shown(parseRoster(utf8, 7079)));
  // Equal results could still be equally wrong, so two names are also compared with literals.
  EXPECT_EQ(parseRoster(*gbk, 7079).students[1].name, "李四");
  EXPECT_EQ(parseRoster(*gbk, 7079).students[2].name, "钱一");
  // A leading byte order mark must not become part of the first address.
  EXPECT_EQ(parseRoster("\xEF\xBB\xBF" + utf8, 7079).students[0].name, "张三");
}

TEST(Roster, LinesThatNameNoStudentAreReportedAndSkipped) {
  Roster roster = parseRoster(
      "pc-one 张三\n"
      "10.0.0.1 赵一\n"
      "10.0.0.300 钱二\n"
      "10.0.0.2:0\n"
      "10.0.0.3:port 孙三\n"
      "10.0.0.4,10.0.0.5 李四\n"
      "10.0.0.1 赵一\n"
      "10.0.0.6 CON\n"
      "10.0.0.7 a/b\n"
      "张三 10.0.0.8\n",
      7079);
  EXPECT_EQ(shown(roster),
            (std::vector<std::string>{
                "10.0.0.1:7079 赵一", "10.0.0.6:7079 ", "10.0.0.7:7079 ",
                "line 1: 'pc-one' is not an IPv4 address (ADDRESS[:PORT] NAME); skipped",
                "line 3: '10.0.0.300' is not an IPv4 address (ADDRESS[:PORT] NAME); skipped",
                "line 4: '10.0.0.2:0' is not an IPv4 address (ADDRESS[:PORT] NAME); skipped",
                "line 5: '10.0.0.3:port' is not an IPv4 address (ADDRESS[:PORT] NAME); skipped",
                "line 6: a name belongs to one address, not 2; skipped",
                "line 7: 10.0.0.1:7079 is listed twice; skipped",
                // (the share's name check says why)
                "line 8: the name 'CON' cannot name a file on the share",
                "line 9: the name 'a/b' cannot name a file on the share",
                "line 10: '张三' is not an IPv4 address (ADDRESS[:PORT] NAME); skipped"}));
}

TEST(Roster, AddressesGivenOnTheCommandLine) {
  Roster roster;
  addAddresses(roster, "127.0.0.1:4000, 127.0.0.2,,x", 7079);
  EXPECT_EQ(shown(roster),
            (std::vector<std::string>{
                "127.0.0.1:4000 ", "127.0.0.2:7079 ",
                "line 0: 'x' is not an IPv4 address (ADDRESS[:PORT] NAME); skipped"}));
}

TEST(Roster, ASavedRosterReadsBackAsItWas) {
  Roster roster = parseRoster("192.168.0.11 张三\n192.168.0.12:7080   李 四\n192.168.0.13\n", 7079);
  std::string text = rosterText(roster.students, 7079);
  // The default port is left out and the gap before a name shrinks to one space, while the space
  // inside the name stays.
  EXPECT_EQ(text, "192.168.0.11 张三\n192.168.0.12:7080 李 四\n192.168.0.13\n");
  EXPECT_EQ(shown(parseRoster(text, 7079)), shown(roster));
}

TEST(AddressRange, TheAddressesFromFirstToLastWithoutNetworkAndBroadcastAddresses) {
  struct Case {
    std::string text;
    std::vector<std::string> addresses;  // the first, the last, and how many
    std::size_t count;
    std::string problem;
  };
  const Case cases[] = {
      {"192.168.3.11-192.168.3.13", {"192.168.3.11", "192.168.3.13"}, 3, ""},
      {" 192.168.3.11 – 192.168.3.50 ", {"192.168.3.11", "192.168.3.50"}, 40, ""},
      {"192.168.3.11~50", {"192.168.3.11", "192.168.3.50"}, 40, ""},
      {"127.0.0.5-5", {"127.0.0.5", "127.0.0.5"}, 1, ""},
      // Across networks: x.x.x.255 and x.x.x.0 are never asked.
      {"10.0.0.250-10.0.1.3", {"10.0.0.250", "10.0.1.3"}, 8, ""},
      {"192.168.3.255-192.168.3.255", {}, 0, ""},
      {"192.168.3.50-192.168.3.11", {}, 0, "the range ends before it begins"},
      {"192.168.3.11", {}, 0, "is no range FIRST-LAST"},
      {"192.168.3.11-192.168.3.x", {}, 0, "'192.168.3.x' is not an IPv4 address"},
      {"pc-1-pc-9", {}, 0, "is not an IPv4 address"},
      {"224.0.0.1-224.0.0.9", {}, 0, "between 1.0.0.0 and 223.255.255.255"},
      {"200.0.0.1-255.255.255.255", {}, 0, "between 1.0.0.0 and 223.255.255.255"},
      {"0.0.0.1-0.0.0.9", {}, 0, "between 1.0.0.0 and 223.255.255.255"},
      {"10.0.0.1-10.0.4.1", {}, 0, "at most 1024 addresses"},
  };
  for (const Case& c : cases) {
    AddressRange range = addressRange(c.text);
    EXPECT_EQ(range.addresses.size(), c.count) << c.text;
    // An empty string is found in every text, so the search below would accept any message for a
    // case that expects none.
    if (c.problem.empty()) {
      EXPECT_EQ(range.problem, "") << c.text;
    } else {
      EXPECT_NE(range.problem.find(c.problem), std::string::npos)
          << c.text << ": " << range.problem;
    }
    // A wrong count above doesn't end the test, and front() or back() on an empty vector is
    // undefined.
    if (!c.addresses.empty() && !range.addresses.empty()) {
      EXPECT_EQ(range.addresses.front(), c.addresses.front()) << c.text;
      EXPECT_EQ(range.addresses.back(), c.addresses.back()) << c.text;
    }
    for (const std::string& address : range.addresses) {
      std::string last = address.substr(address.rfind('.') + 1);
      EXPECT_TRUE(last != "0" && last != "255") << address;
    }
  }
}

}  // namespace
}  // namespace lanmora::teacher
