// The share as the room reads it: files as they land or change, the teacher's own files aside,
// a folder that vanishes and comes back.
#include "station/share_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/platform.h"
#include "core/temporary_folder.h"

namespace lanmora::station {
namespace {

void submission(const std::filesystem::path& file, const std::string& score) {
  std::ofstream(file, std::ios::binary) << "[成绩]\n"
                                        << score << "\n[computer]\nip=192.168.0.11\n[submission]\n"
                                        << "time=2026-12-21T10:15:03\nroster=张三\n";
}

std::vector<std::string> names(const ShareFolder& share) {
  std::vector<std::string> shown;
  for (const ShareFile& file : share.files())
    shown.push_back(file.file + " " + file.total + (file.problem.empty() ? "" : " !"));
  return shown;
}

TEST(ShareFolder, FilesAsTheyLandChangeAndGo) {
  TemporaryFolder root;
  std::filesystem::path share = root / "qvt";
  std::filesystem::create_directory(share);
  ShareFolder folder(share);
  EXPECT_TRUE(folder.scan());  // the first look is news
  EXPECT_TRUE(folder.exists());
  EXPECT_TRUE(folder.files().empty());
  EXPECT_FALSE(folder.scan());

  submission(share / pathFromUtf8("张三.txt"), "sum=85");
  submission(share / pathFromUtf8("李四.txt"), "unscored=sim.txt 第 5 行：“5x” 不是整数");
  std::ofstream(share / "namea.txt") << "the summary's own file\n";
  std::ofstream(share / "class.txt") << "127.0.0.1 张三\n";
  std::ofstream(share / "notes.txt") << "no store file\x01\x02";
  std::ofstream(share / pathFromUtf8("王五.txt.tmp")) << "a copy under way";
  EXPECT_TRUE(folder.scan({share / "class.txt"}));
  EXPECT_EQ(names(folder),
            (std::vector<std::string>{"notes.txt 未读取（" + folder.files()[0].problem + "） !",
                                      "张三.txt 85",
                                      "李四.txt 未计分（sim.txt 第 5 行：“5x” 不是整数）"}));
  ASSERT_EQ(folder.files().size(), 3u);
  EXPECT_EQ(folder.files()[1].stem, "张三");
  EXPECT_EQ(folder.files()[1].roster, "张三");
  EXPECT_EQ(folder.files()[1].score, 85);
  EXPECT_FALSE(folder.files()[2].score);
  EXPECT_FALSE(folder.scan({share / "class.txt"}));

  // A submission sent again replaces the file; one taken away is gone.
  submission(share / pathFromUtf8("张三.txt"), "sum=90");
  std::filesystem::remove(share / "notes.txt");
  EXPECT_TRUE(folder.scan({share / "class.txt"}));
  EXPECT_EQ(names(folder),
            (std::vector<std::string>{"张三.txt 90",
                                      "李四.txt 未计分（sim.txt 第 5 行：“5x” 不是整数）"}));

  // The folder vanishes (the share's disk unmounted), then comes back.
  std::filesystem::rename(share, root / "away");
  EXPECT_TRUE(folder.scan());
  EXPECT_FALSE(folder.exists());
  EXPECT_TRUE(folder.files().empty());
  EXPECT_FALSE(folder.scan());
  std::filesystem::rename(root / "away", share);
  EXPECT_TRUE(folder.scan({share / "class.txt"}));
  EXPECT_TRUE(folder.exists());
  EXPECT_EQ(folder.files().size(), 2u);
}

}  // namespace
}  // namespace lanmora::station
