#include "coursework/share_names.h"

#include <gtest/gtest.h>

namespace lanmora {
namespace {

TEST(SubmissionNames, NamesThatCouldLeaveTheSharesFolderAreRefused) {
  struct Case {
    const char* name;
    bool refused;
  };
  const Case cases[] = {
      {"Zhang", false},   {"张三", false},    {"192.168.0.15", false}, {"a.b", false},
      {"..\\x", true},    {"../x", true},     {"a/b", true},           {"a\\b", true},
      {"..", true},       {"c:x", true},      {"tab\there", true},     {"del\x7f", true},
      {"CON", true},      {"con.txt", true},  {"Nul", true},           {"COM1", true},
      {"lpt9.doc", true}, {"console", false}, {"COM", false},          {"COM10", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!nameProblem(c.name).empty(), c.refused) << c.name;
}

// What a Windows share refuses or reads as another name, and what it takes as it is.
TEST(SubmissionNames, NamesAreCheckedAgainstWhatAWindowsShareAccepts) {
  struct Case {
    std::string name;
    std::string problem;  // empty: accepted
  };
  const std::string device = "不能是设备名 (CON、PRN、AUX、NUL、COM1、LPT1 等)";
  const std::string reserved = "不能含有 < > \" | ? *";
  const std::string direction = "不能含有改变文字方向的控制字符";
  const std::string trailing = "不能以点或空格结尾";
  const Case cases[] = {
      {"CONIN$", device},
      {"conout$.txt", device},
      {"COM\xC2\xB9", device},  // COM¹
      {"lpt\xC2\xB3.doc", device},
      {"COM0", device},
      {"AUX .txt", device},
      {"COM\xC2\xB9"
       "0",
       ""},
      {"CONIN", ""},
      {"张三?", reserved},
      {"a<b", reserved},
      {"a>b", reserved},
      {"\"张三\"", reserved},
      {"a|b", reserved},
      {"a*", reserved},
      {"张三.", trailing},
      {"张三 ", trailing},
      {" 张三", ""},
      {"\xE2\x80\xAE"
       "txt.exe",
       direction},                      // U+202E, right-to-left override
      {"张\xE2\x80\x8F三", direction},  // U+200F, right-to-left mark
      {"a\xE2\x81\xA6"
       "b",
       direction},  // U+2066
      {"a\xD8\x9C"
       "b",
       direction},  // U+061C
      {"a\xC2\x85"
       "b",
       "不能含有控制字符"},  // U+0085, a control of the second range
      {"a\xC2\xA0"
       "b",
       ""},                                        // U+00A0, a blank like any other
      {"\xD5\xC5\xC8\xFD", "含有不是文字的字节"},  // 张三 in GBK bytes
      {"", "不能为空"},
      {std::string(200, 'a'), ""},
      {std::string(201, 'a'), "太长（最多 200 字节，一个汉字 3 字节）"},
      // Characters an address would change are fine in a file name: the copy escapes them.
      {"a%41", ""},
      {"李四#1", ""},
      {"王五&赵六", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nameProblem(c.name), c.problem) << c.name;
}

}  // namespace
}  // namespace lanmora
