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

}  // namespace
}  // namespace lanmora
