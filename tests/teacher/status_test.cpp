/*
 * Parses literal answers with StudentStatus::parse and checks what comes out; no student program
 * is involved. A full answer is read through typed accessors and through text() and value(), which
 * look up a key by name. Bytes that are no answer give no object, while an answer with missing or
 * unreadable fields still parses and reports them as unknown.
 */
#include "teacher/status.h"

#include <gtest/gtest.h>

namespace lanmora::teacher {
namespace {

TEST(StudentStatus, TheFieldsOfAnAnswer) {
  std::optional<StudentStatus> status = StudentStatus::parse(
      "lanmora:state version=1 query=t3 exam=9:cbf43926 transfer=parts expected=12 clock=12:5 "
      "duration=90 ended=no server=teacher-pc roster=张三 submitted=failed submitted-name= "
      "submitted-at= reason=%E5%85%B1%E4%BA%AB%20%3D%25 future=whatever ignored=3");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->token(), "t3");
  EXPECT_EQ(status->transfer(), Transfer::kParts);
  EXPECT_EQ(status->expected(), 12);
  EXPECT_EQ(status->clockSeconds(), 12 * 60 + 5);
  EXPECT_FALSE(status->ended());
  EXPECT_EQ(status->text("exam"), "9:cbf43926");
  EXPECT_EQ(status->text("roster"), "张三");
  // Fields end at a blank, so a blank, = or % inside a value travels as %20, %3D or %25.
  EXPECT_EQ(status->text("reason"), "共享 =%");
  // A key with nothing after = is present and empty, which differs from a missing key.
  EXPECT_EQ(status->value("submitted-name"), "");
  EXPECT_EQ(status->value("nothing"), std::nullopt);
  EXPECT_EQ(status->text("nothing", "?"), "?");
}

TEST(StudentStatus, WhatIsNoAnswerAndWhatIsUnknown) {
  // The first word must match whole and from the first byte, and a version must follow.
  for (std::string_view bytes :
       {"", "lanmora:state", "lanmora:state query=t1 transfer=none", "lanmora:stat version=1",
        "sendnext", " lanmora:state version=1", "lanmora:statex version=1"}) {
    EXPECT_FALSE(StudentStatus::parse(bytes)) << bytes;
  }
  // Keys it lacks or cannot read are unknown.
  std::optional<StudentStatus> status = StudentStatus::parse(
      "lanmora:state version=2 clock=1:75 transfer=sending expected=many ended=maybe");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->token(), "");
  EXPECT_EQ(status->transfer(), Transfer::kUnknown);
  EXPECT_EQ(status->expected(), std::nullopt);
  // 75 is no count of seconds within a minute, so the clock is unknown instead of 135 seconds.
  EXPECT_EQ(status->clockSeconds(), std::nullopt);
  EXPECT_FALSE(status->ended());
  std::optional<StudentStatus> bare = StudentStatus::parse("lanmora:state version=1");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->transfer(), Transfer::kUnknown);
  EXPECT_EQ(bare->clockSeconds(), std::nullopt);
}

}  // namespace
}  // namespace lanmora::teacher
