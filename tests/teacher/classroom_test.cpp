/*
 * Tests the teacher tool's helpers for one classroom: cutting an exam into datagram-sized parts,
 * building the header that announces them, finding a student by the sender's endpoint, and
 * refusing bad command lines. The split tests join the parts again and compare them with the
 * input, so a lost or doubled byte fails whatever cuts were chosen. The command-line test looks up
 * each subcommand by name and runs it with string streams in place of the console, checking its
 * exit status and both outputs.
 */
#include "teacher/classroom.h"

#include <gtest/gtest.h>

#include <sstream>

#include "teacher/subcommands.h"

namespace lanmora::teacher {
namespace {

// The parts are views, so the string they were cut from must still be alive here; both callers
// hold it in a local of the same loop body.
std::string joined(const std::vector<std::string_view>& parts) {
  std::string all;
  for (std::string_view part : parts)
    all += part;
  return all;
}

TEST(SplitExam, AtLeastTwoPartsOfAtMostTheGivenSize) {
  struct Case {
    std::size_t size;
    std::size_t partSize;
    std::size_t parts;
  };
  // 5000 bytes make 2048 + 2048 + 904, and 4097 leave one byte for a third part. Two bytes would
  // fit in one part, but the minimum is two, so each gets one byte. In the last row the asked size
  // of 60000 is capped at 2048, which cuts 4096 bytes in two.
  for (Case c : {Case{5000, 2048, 3}, Case{2, 2048, 2}, Case{100, 2048, 2}, Case{4096, 2048, 2},
                 Case{4097, 2048, 3}, Case{102400, 2048, 50},
                 // The students read no more than 2,048 bytes of a datagram.
                 Case{4096, 60000, 2}}) {
    std::string content(c.size, 'a');
    std::vector<std::string_view> parts = splitExam(content, c.partSize);
    EXPECT_EQ(parts.size(), c.parts) << c.size;
    EXPECT_EQ(joined(parts), content);
    for (std::string_view part : parts) {
      EXPECT_LE(part.size(), std::min<std::size_t>(c.partSize, 2048));
      EXPECT_FALSE(part.empty());
    }
  }
}

TEST(SplitExam, NoPartIsTakenForOneOfTheLinksOwnDatagrams) {
  using namespace std::string_literals;
  // Cutting blindly at 2048 bytes goes wrong here: 2048 c's and "sendfile" would leave the bare
  // command as the second part. In the 2040 c's case a cut moved back by eight bytes would start a
  // part with the prefix. The last content is 4096 bytes beginning with the prefix, so its first
  // part can hold seven bytes at most and the other 4089 need two more.
  for (std::string content :
       {"sendfend"s, "sendfilesendfend"s, "lanmora:status"s, "lanmora:name x\nrest"s,
        std::string(2048, 'c') + "sendfile", std::string(2048, 'c') + "sendfend\0x"s,
        std::string(2040, 'c') + "lanmora:status t1" + std::string(2040, 'd'),
        std::string(2048, 'e') + "lanmora:" + std::string(2040, 'g'),
        "lanmora:" + std::string(4088, 'f')}) {
    std::vector<std::string_view> parts = splitExam(content, 2048);
    EXPECT_EQ(joined(parts), content);
    // A lower bound and not an exact count, since avoiding a bad cut may cost an extra part.
    EXPECT_GE(parts.size(), 2u);
    for (std::string_view part : parts) {
      EXPECT_FALSE(isMistakablePart(part)) << part;
      EXPECT_LE(part.size(), 2048u);
    }
  }
}

TEST(IsMistakablePart, TheWordsOfTheTransferAndThePrefixAsTextUpToAZeroByte) {
  using namespace std::string_literals;
  EXPECT_TRUE(isMistakablePart("sendfile"));
  // The s suffix keeps the bytes after the zero; a plain literal would end there and the tail
  // would not be tested.
  EXPECT_TRUE(isMistakablePart("sendfend\0tail"s));
  EXPECT_TRUE(isMistakablePart("lanmora:anything"));
  EXPECT_FALSE(isMistakablePart("sendfiles"));
  EXPECT_FALSE(isMistakablePart("sendnext"));  // the students never read it
  EXPECT_FALSE(isMistakablePart("\0lanmora:"s));
  EXPECT_FALSE(isMistakablePart(" lanmora:"));
}

TEST(TransferHeader, TheDigitsOfThePartsLessOneThenTheNumber) {
  // The number sent is the parts less one, preceded by how many digits it has: 11 parts give 10,
  // two digits, so "210".
  EXPECT_EQ(transferHeader(1), "10");
  EXPECT_EQ(transferHeader(3), "12");
  EXPECT_EQ(transferHeader(11), "210");
  EXPECT_EQ(transferHeader(1001), "41000");
}

TEST(StudentIndex, AddressAndPortFirstThenTheOnlyStudentAtTheAddress) {
  StudentIndex students({{"127.0.0.1", 7079}, {"127.0.0.1", 7080}, {"10.0.0.3", 7079}});
  EXPECT_EQ(students.find({"127.0.0.1", 7080}), 1u);
  EXPECT_EQ(students.find({"127.0.0.1", 5555}), std::nullopt);  // two students there
  EXPECT_EQ(students.find({"10.0.0.3", 40000}), 2u);
  EXPECT_EQ(students.find({"10.0.0.4", 7079}), std::nullopt);
}

TEST(Subcommands, BadArgumentsAreRefusedWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"send-exam", "exam.txt"},                        // no students
      {"start-exam", "90", "--to", "pc-one"},           // not an IPv4 address
      {"start-exam", "1000", "--to", "127.0.0.1"},      // more than three characters
      {"announce", "--to", "127.0.0.1"},                // no server
      {"announce", "pchttp", "--to", "127.0.0.1"},      // the students would cut it at "http"
      {"announce", "teacher pc", "--to", "127.0.0.1"},  // no host name
      {"send-exam", "x", "--to", "127.0.0.1", "--port", "70000"},
      {"send-exam", "/no/such/file", "--to", "127.0.0.1"},
      {"send-exam", "x", "--to", "127.0.0.1", "--attempts", "0"},
      {"status", "extra", "--to", "127.0.0.1"},
      {"status", "--to", "127.0.0.1", "--rounds", "2"},  // only watch repeats
      {"watch", "--to", "127.0.0.1", "--every", "0"},
  };
  // A row needs at least two entries: the first is the subcommand, which run() does not get, and
  // the second labels a failure.
  for (const std::vector<std::string>& arguments : cases) {
    const Subcommand* subcommand = findSubcommand(arguments[0]);
    ASSERT_NE(subcommand, nullptr);
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    EXPECT_EQ(subcommand->run(rest, out, err), 2) << arguments[1];
    EXPECT_NE(err.str().find("lanmora-teacher " + arguments[0] + ": "), std::string::npos);
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace lanmora::teacher
