#include "teacher/classroom.h"

#include <gtest/gtest.h>

#include <sstream>

#include "teacher/subcommands.h"

namespace lanmora::teacher {
namespace {

std::string joined(const std::vector<std::string_view>& parts) {
  std::string all;
  for (std::string_view part : parts)
    all += part;
  return all;
}

TEST(SplitExam, PartsOfTheGivenSizeAndAtLeastOne) {
  std::string content(5000, 'a');
  std::vector<std::string_view> parts = splitExam(content, 2048);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].size(), 2048u);
  EXPECT_EQ(parts[2].size(), 904u);
  EXPECT_EQ(splitExam("", 2048).size(), 1u);
  // The students read no more than 2,048 bytes of a datagram.
  EXPECT_EQ(splitExam(std::string(4096, 'b'), 60000).size(), 2u);
}

TEST(SplitExam, NoPartIsOneOfTheProtocolsWords) {
  for (std::string content : {std::string("sendfend"), std::string(2048, 'c') + "sendfile",
                              std::string(2048, 'c') + "sendfend" + std::string("\0x", 2)}) {
    std::vector<std::string_view> parts = splitExam(content, 2048);
    EXPECT_EQ(joined(parts), content);
    for (std::string_view part : parts) {
      std::string_view text = part.substr(0, part.find('\0'));
      EXPECT_NE(text, "sendfend");
      EXPECT_NE(text, "sendfile");
      EXPECT_LE(part.size(), 2048u);
    }
  }
}

TEST(TransferHeader, TheDigitsOfThePartsLessOneThenTheNumber) {
  EXPECT_EQ(transferHeader(1), "10");
  EXPECT_EQ(transferHeader(3), "12");
  EXPECT_EQ(transferHeader(11), "210");
  EXPECT_EQ(transferHeader(1001), "41000");
}

TEST(StudentOf, AddressAndPortFirstThenTheOnlyStudentAtTheAddress) {
  std::vector<Endpoint> students = {{"127.0.0.1", 7079}, {"127.0.0.1", 7080}, {"10.0.0.3", 7079}};
  EXPECT_EQ(studentOf(students, {"127.0.0.1", 7080}), 1u);
  EXPECT_EQ(studentOf(students, {"127.0.0.1", 5555}), std::nullopt);  // two students there
  EXPECT_EQ(studentOf(students, {"10.0.0.3", 40000}), 2u);
  EXPECT_EQ(studentOf(students, {"10.0.0.4", 7079}), std::nullopt);
}

TEST(Subcommands, BadArgumentsAreRefusedWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"send-exam", "exam.txt"},                    // no students
      {"start-exam", "90", "--to", "pc-one"},       // not an IPv4 address
      {"start-exam", "1000", "--to", "127.0.0.1"},  // more than three characters
      {"announce", "--to", "127.0.0.1"},            // no server
      {"announce", "pchttp", "--to", "127.0.0.1"},  // the students would cut it at "http"
      {"send-exam", "x", "--to", "127.0.0.1", "--port", "70000"},
      {"send-exam", "/no/such/file", "--to", "127.0.0.1"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const Subcommand* subcommand = findSubcommand(arguments[0]);
    ASSERT_NE(subcommand, nullptr);
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    EXPECT_EQ(subcommand->run(rest, out, err), 2) << arguments[1];
    EXPECT_NE(err.str().find("lanmora-teacher " + arguments[0] + ": "), std::string::npos);
  }
}

}  // namespace
}  // namespace lanmora::teacher
