/*
 * Checks the text helpers of the lanmora protocol: checksums, status queries, value escaping and
 * state answers. A query may carry a token, and formatStateAnswer's line repeats a query field
 * beside the version. Its values are escaped so that blanks can separate the fields and the first
 * "=" can end a key; parseStateAnswer undoes both.
 */
#include "coursework/teacher_protocol.h"

#include <gtest/gtest.h>

namespace lanmora::protocol {
namespace {

TEST(TeacherProtocol, Crc32IsTheOneOfZlib) {
  EXPECT_EQ(crc32(""), 0u);
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32("abc"), 0x352441C2u);
  // Continued over pieces, the same as over the whole.
  EXPECT_EQ(crc32("456789", crc32("123")), 0xCBF43926u);
  // The text's length, a colon, then its CRC as eight lowercase hex digits. The empty text shows
  // that a zero CRC is padded to full width.
  EXPECT_EQ(examFingerprint("abc"), "3:352441c2");
  EXPECT_EQ(examFingerprint(""), "0:00000000");
}

TEST(TeacherProtocol, AStatusQueryCarriesATokenOrNone) {
  struct Case {
    const char* text;
    // nullopt means the text is no status query at all; an empty string means a query without a
    // usable token.
    std::optional<std::string> token;
  };
  const Case cases[] = {
      {"lanmora:status", ""},
      {"lanmora:status q17", "q17"},
      {"lanmora:status A-b_9", "A-b_9"},
      {"lanmora:status 0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef"},
      // Anything that is no token counts as none; the query is still a query.
      {"lanmora:status 0123456789abcdef0123456789abcdefX", ""},
      {"lanmora:status two words", ""},
      {"lanmora:status ", ""},
      {"lanmora:status 张三", ""},
      {"lanmora:statusq", std::nullopt},
      {"lanmora:name x", std::nullopt},
      {"status", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(queryTokenOf(c.text), c.token) << c.text;
  EXPECT_EQ(statusQuery(), "lanmora:status");
  EXPECT_EQ(statusQuery("t1"), "lanmora:status t1");
}

TEST(TeacherProtocol, ValuesEscapeBlanksControlsPercentAndEqualsOnly) {
  struct Case {
    const char* value;
    const char* encoded;
  };
  const Case cases[] = {
      {"teacher-pc", "teacher-pc"},
      {"张三.txt", "张三.txt"},
      {"a b", "a%20b"},
      {"50%=half", "50%25%3Dhalf"},
      {"tab\tline\nend\x7f", "tab%09line%0Aend%7F"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeStateValue(c.value), c.encoded) << c.value;
    EXPECT_EQ(decodeStateValue(c.encoded), c.value) << c.encoded;
  }
  // A "%" that is no escape stays as it is.
  EXPECT_EQ(decodeStateValue("100%"), "100%");
  // "G" is no hex digit, and "%4" ends before its second digit, so both stay literal.
  EXPECT_EQ(decodeStateValue("%G1%4"), "%G1%4");
}

TEST(TeacherProtocol, AnAnswerParsesOnlyWithItsWordAndVersion) {
  std::string answer = formatStateAnswer(
      {{state::kVersion, "1"}, {state::kQuery, ""}, {state::kReason, "share = full"}});
  EXPECT_EQ(answer, "lanmora:state version=1 query= reason=share%20%3D%20full");
  // A key the parser doesn't know is kept, while a word without "=" is dropped without failing the
  // whole answer.
  auto fields = parseStateAnswer(answer + " future-key=x broken");
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->at("version"), "1");
  EXPECT_EQ(fields->at("query"), "");
  EXPECT_EQ(fields->at("reason"), "share = full");
  EXPECT_EQ(fields->at("future-key"), "x");
  EXPECT_EQ(fields->count("broken"), 0u);

  EXPECT_FALSE(parseStateAnswer("lanmora:state query=x"));
  EXPECT_FALSE(parseStateAnswer("lanmora:statex version=1"));
  EXPECT_FALSE(parseStateAnswer("srvack"));
  EXPECT_FALSE(parseStateAnswer(""));
}

}  // namespace
}  // namespace lanmora::protocol
