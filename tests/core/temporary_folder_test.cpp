/*
 * Checks the life of a TemporaryFolder: it starts empty, sits directly in the parent it was given,
 * and disappears with its contents when its scope ends.
 */
#include "core/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "core/platform.h"
#include "core/program_folder.h"

namespace lanmora {
namespace {

TEST(TemporaryFolder, FreshDistinctAndGoneWithEverythingInIt) {
  TemporaryFolder parent;
  std::filesystem::path kept;
  {
    TemporaryFolder a("lab", parent.path());
    TemporaryFolder b("lab", parent.path());
    EXPECT_NE(a.path(), b.path());
    EXPECT_EQ(a.path().parent_path(), parent.path());
    EXPECT_TRUE(pathToUtf8(a.path().filename()).starts_with("lab-"));
    EXPECT_TRUE(std::filesystem::is_empty(a.path()));
    std::filesystem::create_directory(a / "实验");
    std::ofstream(a / "实验" / "sim.ini") << "[a]\n";
    // Copied out because a is destroyed at the brace below, and the path is still needed to see
    // that the folder is gone.
    kept = a.path();
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
  EXPECT_TRUE(std::filesystem::is_empty(parent.path()));
}

TEST(TemporaryFolder, AParentThatCannotHoldOneIsAStartupError) {
  TemporaryFolder parent;
  EXPECT_THROW(TemporaryFolder("lab", parent / "missing"), StartupError);
}

}  // namespace
}  // namespace lanmora
