/*
 * Checks the text that ConfigurationOverview builds from the store and the reach record. show()
 * fills the lines and refreshIfShown() renews them only while the overview is shown, so the object
 * holds a snapshot that a change in the store alone does not touch.
 */
#include "workspace/overview.h"

#include <gtest/gtest.h>

#include "workspace_fixture.h"

namespace lanmora {
namespace {

using testing::WorkspaceTest;

TEST_F(WorkspaceTest, TheOverviewFollowsTheStoreOnlyWhileItIsShown) {
  ConfigurationOverview& overview = workspace.overview();
  store().writeString("PCA", "PCA ip", "10.0.0.2 255.0.0.0");
  overview.refreshIfShown();
  EXPECT_FALSE(overview.shown());
  EXPECT_TRUE(overview.lines().empty());
  overview.show();
  EXPECT_TRUE(overview.shown());
  EXPECT_EQ(overview.lines().front(), "PCA: 10.0.0.2 255.0.0.0");
  store().writeString("PCA", "PCA ip", "10.0.0.3 255.0.0.0");
  lab.reach.sourceVlan = "10";
  lab.reach.destinationVlan = "20";
  overview.refreshIfShown();
  EXPECT_EQ(overview.text(), "PCA: 10.0.0.3 255.0.0.0\n\n源VLan: 10  目标VLan: 20");
  overview.close();
  EXPECT_FALSE(overview.shown());
  store().writeString("PCA", "PCA ip", "");
  overview.refreshIfShown();
  // The store now has an empty address, but the closed overview keeps the lines of its last
  // refresh.
  EXPECT_EQ(overview.lines().front(), "PCA: 10.0.0.3 255.0.0.0");
}

// Member lists come from the store as they are, hand-edited files included.
TEST_F(WorkspaceTest, VlanMemberListsAreRewrittenMemberByMember) {
  // A well-formed member such as SWAf1| becomes F0/1, with the bar turned into a comma. Text that
  // names no port, such as xx|, passes through with its bar, and the member after it is still
  // rewritten.
  const struct {
    const char* members;
    const char* shown;
  } cases[] = {
      {"SWAf1|SWAf2|", "F0/1,F0/2,"},
      {"xx|SWAf7|", "xx|F0/7,"},
      {"", ""},
      {"f1|", "F0/1,"},
      {"SWAff|", "F0/,,"},
      {"SWAf", "F0/,"},
  };
  store().writeString("SWA", "vlan", "1|10|");
  for (const auto& list : cases) {
    store().writeString("SWA", "10", list.members);
    std::vector<std::string> lines = ConfigurationOverview::build(store(), lab.reach);
    ASSERT_EQ(lines.size(), 3u) << list.members;
    EXPECT_EQ(lines[1], std::string("SWA vlan10: ") + list.shown) << list.members;
  }
}

TEST_F(WorkspaceTest, ClearingTheConfigurationShowsTheOverview) {
  store().writeString("ROA", "ROAf0 ip", "10.0.0.1 255.0.0.0");
  workspace.clearConfiguration();
  EXPECT_TRUE(workspace.overview().shown());
  // With nothing configured two lines remain: a blank one, and the VLAN line with both fields
  // empty.
  EXPECT_EQ(workspace.overview().lines(), (std::vector<std::string>{"", "源VLan:   目标VLan: "}));
}

}  // namespace
}  // namespace lanmora
