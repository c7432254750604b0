// A running program with nothing but the router pieces on top: the Lab on a fresh folder, and
// helpers to read the current router's keys.
#pragma once

#include <string>

#include "core/lab.h"
#include "core/temporary_folder.h"
#include "support/fake_shell.h"

namespace lanmora::testing {

class RouterFixture {
 protected:
  TemporaryFolder folder;
  FakeShell shell;
  Lab lab{LabOptions{folder.path(), &shell}};

  // A key of router ROA, or "<absent>".
  std::string key(const std::string& name) const {
    return lab.store().hasKey("ROA", name) ? lab.store().readString("ROA", name) : "<absent>";
  }
  void set(const std::string& name, const std::string& value) {
    lab.store().writeString("ROA", name, value);
  }
};

}  // namespace lanmora::testing
