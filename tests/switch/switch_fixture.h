// A fresh program folder with its seeded store, and the switch interpreter on switch A.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/lab.h"
#include "core/temporary_folder.h"
#include "core/terminal.h"
#include "support/fake_shell.h"
#include "switch/switch_interpreter.h"

namespace lanmora::testing {

class SwitchTest : public ::testing::Test {
 protected:
  // Runs lines on the current switch; the answer of the last one.
  std::string run(std::initializer_list<std::string_view> lines) {
    std::string answer;
    for (std::string_view line : lines)
      answer = swto(lab, screen, std::string(line));
    return answer;
  }
  std::string get(std::string_view section, std::string_view key) {
    return lab.store().hasKey(section, key) ? lab.store().readString(section, key) : "<absent>";
  }
  void set(std::string_view section, std::string_view key, std::string_view value) {
    lab.store().writeString(section, key, value);
  }

  TemporaryFolder folder;
  FakeShell shell;
  Lab lab{{folder.path(), &shell}};
  Terminal screen;
};

}  // namespace lanmora::testing
