// Whether the folder is the Samba share qvt$, from the server's configuration, and what the
// teacher is told when it is not.
#include "station/share_check.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/platform.h"
#include "core/temporary_folder.h"

namespace lanmora::station {
namespace {

// Each case writes a small Samba configuration into a temporary folder, passes it with the folder
// to checkShare, and searches the resulting text for the pieces a teacher would need. The first
// test runs through configurations with a folder open to everyone; the second keeps the
// configuration good and narrows the folder's own rights instead. sharedFolder is checked the
// other way round, from a configuration to the folder it shares.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ShareCheck, TheSambaShareOfTheFolderOrHowToSetItUp) {
  TemporaryFolder root;
  std::filesystem::path folder = root / "qvt";
  std::filesystem::create_directory(folder);
  // Open to everyone, so that the outcome of a case turns on its configuration and not on the
  // folder's rights.
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  std::string path = pathToUtf8(folder);
  struct Case {
    std::string what;
    std::string config;
    // May be true while told still expects advice: without guest ok the folder counts as shared,
    // yet the text must mention guest ok = no.
    bool shared;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"shared for guests",
       "[global]\n  map to guest = Bad User\n# [qvt$] in a comment\n[QVT$]\n  path = " + path +
           "\n  read only = no\n  guest ok = yes\n",
       true,
       {"已由 Samba 共享为 qvt$"}},
      {"writable said the other way",
       "[qvt$]\npath=" + path + "/\nwriteable = yes\npublic = yes\n",
       true,
       {"已由 Samba 共享为 qvt$"}},
      {"read only",
       "[qvt$]\n  path = " + path + "\n  guest ok = yes\n",
       false,
       {"只读", "read only = no"}},
      {"no guests",
       "[qvt$]\n  path = " + path + "\n  read only = no\n",
       true,
       {"guest ok = no", "share user"}},
      {"another folder",
       "[qvt$]\n  path = /srv/elsewhere\n  read only = no\n",
       false,
       {"qvt$ 共享的是 /srv/elsewhere", "path 改为 " + path}},
      {"no such share",
       "[global]\n  workgroup = ROOM3\n[homes]\n  browseable = no\n",
       false,
       {"没有共享 qvt$", "[qvt$]\n   path = " + path, "sudo systemctl restart smbd"}},
      {"switched off",
       "[qvt$]\n  path = " + path +
           "\n  read only = no\n  guest ok = yes\n"
           "  available = no\n",
       false,
       {"已停用"}},
      {"in an included file",
       "[global]\n  include = " + pathToUtf8(root / "more.conf") + "\n",
       true,
       {"已由 Samba 共享为 qvt$"}},
  };
  // Written once, before the loop; only the last case includes it.
  std::ofstream(root / "more.conf")
      << "[qvt$]\n  path = " << path << "\n  read only = no\n  guest ok = yes\n";
  for (const Case& c : cases) {
    // The temporary stream closes at the end of the statement, so checkShare reads the whole text.
    std::ofstream(root / "smb.conf", std::ios::trunc) << c.config;
    ShareCheck check = checkShare(folder, root / "smb.conf");
    EXPECT_EQ(check.shared, c.shared) << c.what << "\n" << check.text;
    for (const std::string& part : c.told)
      EXPECT_TRUE(has(check.text, part)) << c.what << ": " << part << "\n" << check.text;
  }
  // smb.conf still holds the last case here, so the folder must be found through the include line;
  // a case added after it changes what this checks.
  EXPECT_EQ(sharedFolder(root / "smb.conf"), folder);

  ShareCheck none = checkShare(folder, root / "absent.conf");
  EXPECT_FALSE(none.shared);
  EXPECT_TRUE(has(none.text, "无法读取 Samba 的配置"));
  EXPECT_TRUE(has(none.text, "apt-get install samba"));
  EXPECT_FALSE(sharedFolder(root / "absent.conf"));
}

TEST(ShareCheck, AFolderOnlyItsOwnerMayWriteIsPointedOut) {
  TemporaryFolder root;
  std::filesystem::path folder = root / "qvt";
  std::filesystem::create_directory(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  std::ofstream(root / "smb.conf")
      << "[qvt$]\n  path = " << pathToUtf8(folder) << "\n  read only = no\n  guest ok = yes\n";
  ShareCheck check = checkShare(folder, root / "smb.conf");
  EXPECT_TRUE(has(check.text, "sudo chmod 1777 " + pathToUtf8(folder))) << check.text;
}

}  // namespace
}  // namespace lanmora::station
