/*
 * Checks the numbered experiments from their wording to their networks. experimentText and
 * experimentSteps give two views of the same experiment, one to read and one to play, and the
 * first tests compare both with fixed lines. installExperimentFiles then writes a start file and a
 * solved file per experiment into a folder, where Store reads them back. The last test closes the
 * circle: it makes an exam from each solved file, loads that same file into a program and expects
 * full marks. Each test that needs files installs them into a temporary folder of its own, so the
 * tests can run in any order.
 */
#include "reference/experiments.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/device.h"
#include "core/files.h"
#include "core/store.h"
#include "core/temporary_folder.h"
#include "core/text.h"
#include "coursework/rescore.h"
#include "coursework/self_test.h"

namespace lanmora::reference {
namespace {

TEST(Experiments, TabCaptionsAndTitleLines) {
  struct Row {
    const char* caption;
    const char* title;
  };
  // Rows stand in the order of the experiment numbers. Titles are compared letter for letter, so
  // the double blanks and the blank before the eleventh title count. A new experiment needs its
  // row here, or its entry holds null pointers.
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
      {"实验13", "实验十三  跨交换机的VLAN（干道）"},
      {"实验14", "实验十四  三层交换机的VLAN间路由"},
      {"实验15", "实验十五  远程管理设备（telnet、vty口令和特权口令）"},
  };
  for (int number = 1; number <= kExperimentCount; ++number) {
    // Experiments count from 1 and rows from 0: experiment 5 is rows[4].
    const Row& row = rows[number - 1];
    std::vector<std::string> text = experimentText(number);
    EXPECT_EQ(experimentCaption(number), row.caption);
    // The fifth text begins with an empty line above its title.
    std::size_t title = number == 5 ? 1 : 0;
    // ASSERT, because text[title] below would read past the end of a shorter text.
    ASSERT_GT(text.size(), title);
    if (number == 5) {
      EXPECT_EQ(text[0], "");
    }
    EXPECT_EQ(text[title], row.title) << row.caption;
    // Both bounds are inclusive and hold for the whole text, title and empty lines included.
    EXPECT_GE(text.size(), 27u) << row.caption;
    EXPECT_LE(text.size(), 122u) << row.caption;
  }
}

TEST(Experiments, MarkedLinesBecomeTextAndSteps) {
  // Experiment 7 opens with prose, builds its network (only the cables are shown) and types
  // at the consoles.
  std::vector<ExperimentStep> steps = experimentSteps(7);
  std::vector<std::string> text = experimentText(7);
  // Looks for the whole line, leading blanks included, so the indentation is checked too.
  auto has = [&](const std::string& line) {
    return std::find(text.begin(), text.end(), line) != text.end();
  };
  EXPECT_TRUE(has("    连线：ROA 的 Ethernet0 口 —— PCA"));
  EXPECT_TRUE(has("  在路由器 ROA 上（双击 ROA 打开终端）："));
  EXPECT_TRUE(has("    [RA-Ethernet1]ip address 192.168.2.1 24"));
  // The building command must not reach the reader, with or without its "+ " mark, yet it is still
  // the first Network step below.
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
  TemporaryFolder folder;
  std::filesystem::path sy = folder / "sy";
  std::filesystem::create_directories(sy);
  // A student's own files under an experiment's names stay as they are.
  const std::string own = "[PCA]\nPCA ip=1.2.3.4 255.0.0.0\n";
  // One start file and one solved file are put there before the installation. Their partners, the
  // solved file of 3 and the start file of 4, are still absent and must be written all the same.
  ASSERT_TRUE(writeFileAtomically(sy / experimentFileName(3), own));
  ASSERT_TRUE(writeFileAtomically(sy / solvedExperimentFileName(4), own));
  installExperimentFiles(sy);
  for (int number = 1; number <= kExperimentCount; ++number) {
    std::optional<std::string> start = readWholeFile(sy / experimentFileName(number));
    std::optional<std::string> solved = readWholeFile(sy / solvedExperimentFileName(number));
    // Both must exist before they are dereferenced below.
    ASSERT_TRUE(start && solved) << number;
    EXPECT_EQ(*start, number == 3 ? own : std::string(experimentTopology(number))) << number;
    EXPECT_EQ(*solved, number == 4 ? own : std::string(solvedExperimentTopology(number))) << number;
    // If the two were equal, the experiment would be solved before it began.
    EXPECT_NE(experimentTopology(number), solvedExperimentTopology(number)) << number;
  }
  EXPECT_EQ(experimentFileName(12), "exp12.ini");
  EXPECT_EQ(solvedExperimentFileName(15), "exp15-solved.ini");
}

TEST(Experiments, TopologyFilesCarryALayoutAndNoMachineIdentity) {
  TemporaryFolder folder;
  installExperimentFiles(folder.path());
  for (int number = 1; number <= kExperimentCount; ++number) {
    for (const std::string& name : {experimentFileName(number), solvedExperimentFileName(number)}) {
      Store file(folder / name);
      // Saved as the save command writes: every element's place, the annotations, the cables.
      EXPECT_FALSE(file.readString("device", "155").empty()) << name;
      EXPECT_TRUE(file.hasKey("Edit", "edit0w")) << name;
      // A file that names a machine would be refused for submission on every other one.
      EXPECT_FALSE(file.hasKey("computer", "id")) << name;
    }
  }
  Store first(folder / experimentFileName(1));
  // A cable is stored at both ends, each entry naming the other: port f1 of SWA leads to PCAf, and
  // PCA leads to SWAf1.
  EXPECT_EQ(first.readString("SWA", "SWAf1 to"), "PCAf");
  EXPECT_EQ(first.readString("PCA", "PCA to"), "SWAf1");
}

// The finished network of each experiment is what a teacher makes an exam from: every host the
// experiment gives an address gets its rules, and the exam scores full marks on that network.
TEST(Experiments, EachSolvedNetworkMakesAnExamItPassesInFull) {
  TemporaryFolder folder;
  installExperimentFiles(folder.path());
  for (int number = 1; number <= kExperimentCount; ++number) {
    std::filesystem::path solved = folder / solvedExperimentFileName(number);
    Store file(solved);
    std::vector<std::string> hosts;
    // A host takes part only if its own section holds a non-empty address, under a key such as
    // "PCA ip".
    for (std::string_view host : tags::kHosts) {
      if (!file.readString(host, std::string(host) + " ip").empty()) hosts.emplace_back(host);
    }
    // With no hosts, the loop that looks for their rules would pass without checking anything.
    EXPECT_FALSE(hosts.empty()) << number;
    // The 2 given here and the 2 added per line below belong together. Six lines with a ';' make
    // full 12; changing one number alone breaks the comparison.
    std::vector<std::string> exam = examFromNetwork(solved, {2, {}});
    int full = 0;
    for (const std::string& line : exam) {
      if (contains(line, ";")) full += 2;
    }
    for (const std::string& host : hosts) {
      // A rule counts for its sender whether it is a plain ping or one with '!' in front. The "->"
      // right after the name keeps a longer name with the same start from matching.
      auto from = [&](const std::string& line) {
        return startsWith(line, "ping " + host + "->") || startsWith(line, "!ping " + host + "->");
      };
      EXPECT_TRUE(std::any_of(exam.begin(), exam.end(), from)) << number << " " << host;
    }
    // A new program for each experiment, so nothing from the network before it can affect the
    // score.
    HeadlessProgram program;
    ASSERT_TRUE(program.load(solved)) << number;
    EXPECT_EQ(scoreRequirements(program.lab(), exam).total, full) << number;
  }
}

}  // namespace
}  // namespace lanmora::reference
