#include "teacher/status.h"

#include <gtest/gtest.h>

namespace lanmora::teacher {
namespace {

TEST(Crc32, AsZlibComputesIt) {
  EXPECT_EQ(crc32(""), 0u);
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(fingerprintOf("123456789").text(), "9:cbf43926");
  EXPECT_EQ((ExamFingerprint{0, 0x1f}).text(), "0:0000001f");
}

TEST(StatusQuery, WithAndWithoutItsToken) {
  EXPECT_EQ(statusQuery("t7"), "lanmora:status t7");
  EXPECT_EQ(statusQuery(""), "lanmora:status");
}

TEST(StudentStatus, TheFieldsOfAnAnswer) {
  std::optional<StudentStatus> status = StudentStatus::parse(
      "lanmora:state version=1 query=t3 exam=9:cbf43926 transfer=parts expected=12 clock=12:5 "
      "duration=90 ended=no server=teacher-pc roster=张三 submitted=failed submitted-name= "
      "submitted-at= reason=%E5%85%B1%E4%BA%AB%20%3D%25 future=whatever ignored=3");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->token(), "t3");
  EXPECT_EQ(status->transfer(), Transfer::kParts);
  EXPECT_EQ(status->expected(), 12);
  EXPECT_EQ(status->exam(), (ExamFingerprint{9, 0xcbf43926}));
  EXPECT_EQ(status->clockSeconds(), 12 * 60 + 5);
  EXPECT_FALSE(status->ended());
  EXPECT_EQ(status->text("roster"), "张三");
  EXPECT_EQ(status->text("reason"), "共享 =%");
  EXPECT_EQ(status->value("submitted-name"), "");
  EXPECT_EQ(status->value("nothing"), std::nullopt);
  EXPECT_EQ(status->text("nothing", "?"), "?");
}

TEST(StudentStatus, WhatIsNoAnswerAndWhatIsUnknown) {
  for (std::string_view bytes :
       {"", "lanmora:state", "lanmora:state query=t1 transfer=none", "lanmora:stat version=1",
        "sendnext", " lanmora:state version=1", "lanmora:statex version=1"}) {
    EXPECT_FALSE(StudentStatus::parse(bytes)) << bytes;
  }
  // Keys it lacks or cannot read are unknown; a bad escape stays as it came.
  std::optional<StudentStatus> status =
      StudentStatus::parse("lanmora:state version=2 exam=12:xyz clock=1:75 transfer=sending "
                           "expected=many server=a%2 odd");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->token(), "");
  EXPECT_EQ(status->transfer(), Transfer::kUnknown);
  EXPECT_EQ(status->expected(), std::nullopt);
  EXPECT_EQ(status->exam(), std::nullopt);
  EXPECT_EQ(status->clockSeconds(), std::nullopt);
  EXPECT_EQ(status->text("server"), "a%2");
  std::optional<StudentStatus> none = StudentStatus::parse("lanmora:state version=1 exam=none");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->exam(), std::nullopt);
  EXPECT_EQ(none->transfer(), Transfer::kUnknown);
}

}  // namespace
}  // namespace lanmora::teacher
