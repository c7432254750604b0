// A fresh program folder with a Lab and its workspace, for the workspace tests.
#pragma once

#include <gtest/gtest.h>

#include "core/lab.h"
#include "core/temporary_folder.h"
#include "support/fake_shell.h"
#include "workspace/workspace.h"

namespace lanmora::testing {

class WorkspaceTest : public ::testing::Test {
 protected:
  Store& store() { return lab.store(); }
  const Element& element(std::string_view name) {
    const Element* found = workspace.find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // The drawing timer as the program runs it.
  void drawNow() { workspace.drawingTimerFired(); }

  TemporaryFolder folder;
  FakeShell shell;
  Lab lab{LabOptions{folder.path(), &shell}};
  Workspace workspace{lab};
};

}  // namespace lanmora::testing
