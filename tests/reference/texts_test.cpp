/*
 * Checks the tabbed lesson and guide texts against fixed captions, titles and key phrases.
 * checkTabs does the common part for both sets: it pairs tabs with expected rows by position, so
 * the order of the tabs matters as well. The last test covers the two helpers for splitting and
 * measuring text.
 */
#include <gtest/gtest.h>

#include "core/text.h"
#include "reference/texts.h"

namespace lanmora::reference {
namespace {

struct TabCase {
  std::string_view caption;
  std::string_view title;
};

// Each tab's text begins with its title, set in from the left so that it stands in the middle.
void checkTabs(std::span<const Tab> tabs, const std::vector<TabCase>& expected) {
  // The loop indexes both lists by the same number, so their sizes must agree first.
  ASSERT_EQ(tabs.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(tabs[i].caption, expected[i].caption);
    std::vector<std::string> text = lines(tabs[i].text);
    ASSERT_FALSE(text.empty());
    // trim takes off the indentation for the comparison; the next check then asks for at least ten
    // blanks in front of the title.
    EXPECT_EQ(trim(text[0]), expected[i].title);
    EXPECT_TRUE(startsWith(text[0], "          ")) << text[0];
  }
}

TEST(TheoryCourse, SevenTabsWithTheirTitles) {
  checkTabs(theoryCourse(), {{"网络发展与应用", "网络的发展与应用"},
                             {"TCP/IP 基础", "网络互联基础"},
                             {"交换机原理与应用", "交换机原理与应用"},
                             {"路由器原理与应用", "路由器原理与应用"},
                             {"广域网协议", "常见广域网协议及特点"},
                             {"PIX 防火墙学习", "PIX防火墙特点与应用"},
                             {"PIX 一个例题", "PIX 防火墙应用举例"}});
}

TEST(TheoryCourse, TheFirewallLessonsSayNothingHereEmulatesAFirewall) {
  // Counted from 0, so these are the sixth and seventh tabs.
  for (std::size_t tab : {5u, 6u}) {
    std::string_view text = theoryCourse()[tab].text;
    EXPECT_NE(text.find("本程序不模拟"), std::string_view::npos) << tab;
  }
}

TEST(UsageGuide, FourTabsWithTheirHeadings) {
  checkTabs(usageGuide(), {{"模拟实验成绩汇总", "《模拟操作考试成绩汇总》"},
                           {"概念和实验成绩汇总", "《概念考试和模拟考试成绩汇总》"},
                           {"基本使用说明", "《 使 用 说 明 》"},
                           {"关于自我测试", "《系统自我测试》"}});
}

TEST(UsageGuide, NamesTheFilesAndRuleFormsTheTeacherUses) {
  // The tabs are joined, so a word may stand in whichever of them.
  std::string all;
  for (const Tab& tab : usageGuide())
    all += tab.text;
  for (std::string_view word : {"name.txt", "name0.txt", "namea.txt", "姓名:考号;分数", "sim.ini",
                                "sim.txt", "ping PCA->PCE;5", "!ping PCE->PCA;5", "SWAf6=2;5",
                                "hostname:=abc;2", "IOS=ok!;2", "lanmora-teacher", "Klasso"}) {
    EXPECT_NE(all.find(word), std::string::npos) << word;
  }
}

TEST(Texts, LinesAndWidths) {
  // The last line break ends a line and opens no new one: three lines, not four.
  EXPECT_EQ(lines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(lines(""), std::vector<std::string>{});
  EXPECT_EQ(displayWidth("ab"), 2u);
  // Three Chinese characters of two columns each, a blank and a letter: 6 + 1 + 1 = 8.
  EXPECT_EQ(displayWidth("计算机 x"), 8u);
}

}  // namespace
}  // namespace lanmora::reference
