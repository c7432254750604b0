#include "core/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>

#include "core/encoding.h"
#include "core/files.h"
#include "core/temporary_folder.h"

namespace lanmora {
namespace {

TEST(Platform, ASecondHolderOfAFolderIsRefusedUntilTheFirstLetsGo) {
  TemporaryFolder folder;
  std::string reason;
  {
    FolderHold first;
    ASSERT_EQ(first.take(folder.path(), reason), FolderHold::Outcome::kHeld) << reason;
    FolderHold second;
    EXPECT_EQ(second.take(folder.path(), reason), FolderHold::Outcome::kHeldElsewhere);
  }
  FolderHold again;
  EXPECT_EQ(again.take(folder.path(), reason), FolderHold::Outcome::kHeld) << reason;
}

TEST(Platform, AFolderThatIsNotThereCannotBeHeld) {
  TemporaryFolder folder;
  FolderHold hold;
  std::string reason;
  EXPECT_EQ(hold.take(folder / "missing", reason), FolderHold::Outcome::kUnusable);
  EXPECT_FALSE(reason.empty());
}

TEST(Platform, AtomicReplaceLeavesTheNewFileAndNothingBesideIt) {
  TemporaryFolder folder;
  std::filesystem::path file = folder / "sim.ini";
  std::string failure;
  ASSERT_TRUE(replaceFileAtomically(file, "[ROA]\nold=1\n", failure)) << failure;
  ASSERT_TRUE(replaceFileAtomically(file, "[ROA]\nnew=2\n", failure)) << failure;
  EXPECT_EQ(readWholeFile(file), "[ROA]\nnew=2\n");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(pathToUtf8(entry.path().filename()));
  }
  EXPECT_EQ(names, (std::set<std::string>{"sim.ini"}));
}

// Whatever stands at the name of the file written beside the target is never written through:
// a link planted there (to a file of someone else's, or to where no file is yet) or another
// writer's file. The replace then takes another name.
TEST(Platform, AtomicReplaceNeverWritesThroughWhatStandsAtItsTemporaryName) {
  TemporaryFolder folder;
  std::filesystem::path victim = folder / "victim.txt";
  ASSERT_TRUE(writeFileAtomically(victim, "the teacher's own file"));
  std::filesystem::path outside = folder / "outside.txt";
  std::filesystem::create_directory(folder / "students");
  std::filesystem::path file = folder / "students" / "namea.txt";
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> plant;
  };
  std::vector<Case> cases = {
      {"another writer's file",
       [](const std::filesystem::path& at) { ASSERT_TRUE(writeFileAtomically(at, "theirs")); }},
#ifndef _WIN32
      {"a link to a file",
       [&](const std::filesystem::path& at) { std::filesystem::create_symlink(victim, at); }},
      {"a link to no file yet",
       [&](const std::filesystem::path& at) { std::filesystem::create_symlink(outside, at); }},
#endif
  };
  for (const Case& c : cases) {
    std::filesystem::path planted = temporaryNameBeside(file, 0);
    c.plant(planted);
    std::string failure;
    ASSERT_TRUE(replaceFileAtomically(file, "1   张三  90\n", failure))
        << c.what << ": " << failure;
    EXPECT_EQ(readWholeFile(file), "1   张三  90\n") << c.what;
    EXPECT_FALSE(std::filesystem::is_symlink(file)) << c.what;
    EXPECT_EQ(readWholeFile(victim), "the teacher's own file") << c.what;
    EXPECT_FALSE(std::filesystem::exists(outside)) << c.what;
    // What was planted is left as it was, and nothing else stays beside the file.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(planted))) << c.what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "students"),
                            std::filesystem::directory_iterator()),
              2)
        << c.what;
    std::filesystem::remove(planted);
  }
}

// Windows opens the teacher's share by path, built from UTF-8 (not the ANSI code page, which
// would turn 张三.txt into other characters); elsewhere an SMB client reaches it.
TEST(Platform, AServerShareIsAFolderOnlyWhereTheSystemOpensSharesByPath) {
  std::optional<std::filesystem::path> share = serverShareFolder("teacher-pc", "qvt$");
#ifdef _WIN32
  ASSERT_TRUE(share.has_value());
  EXPECT_EQ((*share / pathFromUtf8("张三.txt")).wstring(), L"\\\\teacher-pc\\qvt$\\张三.txt");
#else
  EXPECT_FALSE(share.has_value());
#endif
}

TEST(Platform, AFailedReplaceLeavesTheOldFileAndSaysWhy) {
  TemporaryFolder folder;
  // A folder in the way of the rename: the new bytes are written beside it, then cannot replace.
  std::filesystem::path blocked = folder / "blocked";
  std::filesystem::create_directory(blocked);
  std::filesystem::path keep = blocked / "keep.ini";
  std::string failure;
  ASSERT_TRUE(replaceFileAtomically(keep, "kept", failure)) << failure;
  EXPECT_FALSE(replaceFileAtomically(blocked, "new", failure));
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(readWholeFile(keep), "kept");
  EXPECT_FALSE(std::filesystem::exists(folder / "blocked.tmp"));

  failure.clear();
  EXPECT_FALSE(replaceFileAtomically(folder / "no" / "such" / "sim.ini", "x", failure));
  EXPECT_FALSE(failure.empty());
}

TEST(Platform, ChineseFileNamesRoundTrip) {
  TemporaryFolder folder;
  const std::string name = "成绩-路由器实验.ini";
  std::filesystem::path sub = folder.path() / pathFromUtf8("学生");
  std::filesystem::create_directory(sub);
  std::filesystem::path file = sub / pathFromUtf8(name);
  std::string failure;
  ASSERT_TRUE(replaceFileAtomically(file, "[成绩]\nsum=85\n", failure)) << failure;
  std::vector<std::string> listed;
  for (const auto& entry : std::filesystem::directory_iterator(sub)) {
    listed.push_back(pathToUtf8(entry.path().filename()));
  }
  EXPECT_EQ(listed, std::vector<std::string>{name});
  EXPECT_EQ(readWholeFile(pathFromUtf8(pathToUtf8(file))), "[成绩]\nsum=85\n");
  EXPECT_TRUE(copyFileAtomically(file, sub / pathFromUtf8("副本.ini")));
  EXPECT_EQ(readWholeFile(sub / pathFromUtf8("副本.ini")), "[成绩]\nsum=85\n");
}

TEST(Platform, GbkRoundTrip) {
  const std::string gbk = "\xB3\xC9\xBC\xA8";  // 成绩
  EXPECT_EQ(utf8ToGbk("成绩"), gbk);
  EXPECT_EQ(gbkToUtf8(gbk), "成绩");
  EXPECT_EQ(gbkToUtf8("sum=85"), "sum=85");
  EXPECT_EQ(gbkToUtf8("\xB3"), std::nullopt);      // a lead byte without its trail
  EXPECT_EQ(utf8ToGbk("\xE6\x88"), std::nullopt);  // not UTF-8
  EXPECT_EQ(utf8ToGbk("😀"), std::nullopt);         // no such character in GBK
}

TEST(Platform, BytesThatAreNeitherUtf8NorGbkAreMarkedAndTheRestKept) {
  // 成 in GBK, a lone lead byte before the line end, then 绩 in GBK.
  EXPECT_EQ(decodeStoredText("a=\xB3\xC9\n\xB3\nb=\xBC\xA8\n"), "a=成\n\xEF\xBF\xBD\nb=绩\n");
}

// A GBK line whose bytes are valid UTF-8 as well (钱一 is C7 AE D2 BB, "Ǯһ" in UTF-8) is GBK in a
// file that is GBK; a file that is UTF-8 throughout stays as it is, whatever its letters.
TEST(Platform, ALineThatOnlyLooksLikeUtf8InAGbkFileIsGbk) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"a GBK name list", "\xC7\xAE\xD2\xBB:1001;88\n\xD5\xD4\xB6\xFE:1002;75\n",
       "钱一:1001;88\n赵二:1002;75\n"},
      {"a UTF-8 file with one GBK line", "a=成绩\nb=路由器\nc=\xB3\xC9\n",
       "a=成绩\nb=路由器\nc=成\n"},
      {"a UTF-8 file throughout", "b=José\nc=Ǯһ\n", "b=José\nc=Ǯһ\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decodeStoredText(c.bytes), c.text) << c.what;
}

TEST(Platform, MachineFactsHaveTheirShapes) {
  std::string identity = readMachineIdentity();
  if (!identity.empty()) {
    EXPECT_EQ(identity.size(), 12u) << identity;
    EXPECT_EQ(identity.find_first_not_of("0123456789ABCDEF"), std::string::npos) << identity;
  }
  std::string address = readMachineAddress();
  if (!address.empty()) {
    EXPECT_EQ(std::count(address.begin(), address.end(), '.'), 3) << address;
    EXPECT_NE(address.rfind("127.", 0), 0u) << address;
  }
}

}  // namespace
}  // namespace lanmora
