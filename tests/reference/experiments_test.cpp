#include "reference/experiments.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/files.h"
#include "core/store.h"
#include "support/temp_folder.h"

namespace lanmora::reference {
namespace {

TEST(Experiments, TabCaptionsAndTitleLines) {
  struct Row {
    const char* caption;
    const char* title;
  };
  const Row rows[kExperimentCount] = {
      {"实验1", "实验一 计算机和交换机基本设置"},
      {"实验2", "实验二 配置端口聚合"},
      {"实验3", "实验三 基本VLAN设置"},
      {"实验4", "实验四  配置primary VLAN和secondary VLAN"},
      {"实验5", "实验五 交换机的镜像与生成树"},
      {"实验6", "实验六  路由器BootROM升级"},
      {"实验7", "实验七  直联路由"},
      {"实验8", "实验八 单臂路由"},
      {"实验9", "实验九 静态路由实验"},
      {"实验10", "实验十  动态路由实验"},
      {"实验11", " 实验十一  访问控制列表实验"},
      {"实验12", "实验十二  地址转换配置"},
  };
  for (int number = 1; number <= kExperimentCount; ++number) {
    const Row& row = rows[number - 1];
    std::vector<std::string> text = experimentText(number);
    EXPECT_EQ(experimentCaption(number), row.caption);
    // The fifth text begins with an empty line above its title.
    std::size_t title = number == 5 ? 1 : 0;
    ASSERT_GT(text.size(), title);
    if (number == 5) {
      EXPECT_EQ(text[0], "");
    }
    EXPECT_EQ(text[title], row.title) << row.caption;
    EXPECT_GE(text.size(), 27u) << row.caption;
    EXPECT_LE(text.size(), 122u) << row.caption;
  }
}

TEST(Experiments, MarkedLinesBecomeTextAndSteps) {
  // Experiment 7 opens with prose, builds its network (only the cables are shown) and types
  // at the consoles.
  std::vector<ExperimentStep> steps = experimentSteps(7);
  std::vector<std::string> text = experimentText(7);
  auto has = [&](const std::string& line) {
    return std::find(text.begin(), text.end(), line) != text.end();
  };
  EXPECT_TRUE(has("    连线：ROA 的 Ethernet0 口 —— PCA"));
  EXPECT_TRUE(has("  在路由器 ROA 上（双击 ROA 打开终端）："));
  EXPECT_TRUE(has("    [RA-Ethernet1]ip address 192.168.2.1 24"));
  EXPECT_FALSE(has("add router"));
  EXPECT_FALSE(has("+ add router"));
  auto first = [&](ExperimentStep::Kind kind) {
    for (const ExperimentStep& step : steps) {
      if (step.kind == kind) return step.text;
    }
    return std::string("<none>");
  };
  EXPECT_EQ(first(ExperimentStep::Kind::Network), "add router");
  EXPECT_EQ(first(ExperimentStep::Kind::Open), "PCA");
  EXPECT_EQ(first(ExperimentStep::Kind::Command), "PCA login: root");
  EXPECT_EQ(first(ExperimentStep::Kind::Output),
            "4packets transmitted, 0 received, 100% loss, time 2000ms");
}

TEST(Experiments, TopologyFilesAreInstalledWhereMissingAndNeverReplaced) {
  testing::TempFolder folder;
  std::filesystem::path sy = folder / "sy";
  std::filesystem::create_directories(sy);
  // A student's own file under an experiment's name stays as it is.
  ASSERT_TRUE(writeFileAtomically(sy / experimentFileName(3), "[PCA]\nPCA ip=1.2.3.4 255.0.0.0\n"));
  installExperimentFiles(sy);
  for (int number = 1; number <= kExperimentCount; ++number) {
    std::optional<std::string> bytes = readWholeFile(sy / experimentFileName(number));
    ASSERT_TRUE(bytes) << number;
    if (number == 3) {
      EXPECT_EQ(*bytes, "[PCA]\nPCA ip=1.2.3.4 255.0.0.0\n");
    } else {
      EXPECT_EQ(*bytes, experimentTopology(number));
    }
  }
  EXPECT_EQ(experimentFileName(12), "exp12.ini");
}

TEST(Experiments, TopologyFilesCarryALayoutAndNoMachineIdentity) {
  testing::TempFolder folder;
  installExperimentFiles(folder.path());
  for (int number = 1; number <= kExperimentCount; ++number) {
    Store file(folder / experimentFileName(number));
    // Saved as the save command writes: every element's place, the annotations, the cables.
    EXPECT_FALSE(file.readString("device", "155").empty()) << number;
    EXPECT_TRUE(file.hasKey("Edit", "edit0w")) << number;
    // A file that names a machine would be refused for submission on every other one.
    EXPECT_FALSE(file.hasKey("computer", "id")) << number;
  }
  Store first(folder / experimentFileName(1));
  EXPECT_EQ(first.readString("SWA", "SWAf1 to"), "PCAf");
  EXPECT_EQ(first.readString("PCA", "PCA to"), "SWAf1");
}

}  // namespace
}  // namespace lanmora::reference
