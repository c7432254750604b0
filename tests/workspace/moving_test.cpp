/*
 * Covers what happens to a device when it is deleted, dragged or double clicked, what follows in
 * the shared store, and how host labels get their addresses. Mouse positions are given relative to
 * the element, and a drag lasts from a left press to its release. Two tests plant a route key on a
 * router they do not touch, to see which actions clear stored routes.
 */
#include <gtest/gtest.h>

#include "workspace_fixture.h"

namespace lanmora {
namespace {

using testing::WorkspaceTest;

TEST_F(WorkspaceTest, DeletingADeviceStartsItsConsoleTranscriptAgain) {
  const struct {
    const char* tag;
    const char* transcript;
  } cases[] = {{"ROB", "router>"}, {"SWC", "switch>"}, {"PCD", "PCD login: "}};
  workspace.addAll();
  for (const auto& device : cases) {
    // Other text goes in first, so that the fresh prompt can be told from what was there.
    lab.transcript(device.tag) = Rows{"<Quidway>sys", "[Quidway]"};
    workspace.DelDevice(device.tag);
    EXPECT_EQ(lab.transcript(device.tag), Rows{device.transcript}) << device.tag;
    EXPECT_FALSE(element(device.tag).visible) << device.tag;
  }
  // Host A's caption goes with it, and both of its labels.
  workspace.DelDevice("PCA");
  EXPECT_FALSE(element("TFTP").visible);
  EXPECT_FALSE(element("LPA").visible);
  EXPECT_FALSE(element("LPAi").visible);
}

TEST_F(WorkspaceTest, DeletingARouterReleasesACableOnItsAuxPortToo) {
  workspace.addRouter();
  workspace.addSwitch();
  // Only a loaded file can hold an aux cable.
  store().writeString("ROA", "ROAaux to", "SWAf3f");
  store().writeString("SWA", "SWAf3 to", "ROAaux");
  // The switch port must be hidden first, or its return after the deletion would show nothing.
  workspace.clickElement("SWAf3");
  workspace.clickWorkspace();
  ASSERT_FALSE(element("SWAf3").visible);
  workspace.DelDevice("ROA");
  // The far end has to be cleaned up too, or the switch would keep a cable to a router that is
  // gone.
  EXPECT_FALSE(store().hasKey("SWA", "SWAf3 to"));
  EXPECT_TRUE(element("SWAf3").visible);
  EXPECT_FALSE(store().hasSection("ROA"));
}

TEST_F(WorkspaceTest, OnlyTheLeftButtonDragsAndTheMiddleOneDoesNothing) {
  workspace.addRouter();
  store().writeString("ROB", "route", "10.0.0.0 255.0.0.0 1.1.1.1 1|");
  workspace.pressElement("ROA", MouseButton::Middle, 100, 10);
  workspace.moveElement("ROA", 130, 10);
  EXPECT_EQ(element("ROA").rect.left, 104);
  EXPECT_TRUE(store().hasKey("ROB", "route"));
  // The scripted answer is no to the question the right button raises, so the router stays.
  shell.answers = {false};
  workspace.pressElement("ROA", MouseButton::Right, 100, 10);
  workspace.moveElement("ROA", 130, 10);
  EXPECT_EQ(element("ROA").rect.left, 104);
  EXPECT_TRUE(element("ROA").visible);
  EXPECT_EQ(shell.questions, std::vector<std::string>{"删掉该设备吗?"});
  // A release ends the drag: later moves go nowhere.
  workspace.pressElement("ROA", MouseButton::Left, 100, 10);
  workspace.moveElement("ROA", 110, 15);
  workspace.releaseElement("ROA");
  workspace.moveElement("ROA", 200, 200);
  // The drag goes from 100, 10 to 110, 15, so the router moves by 10, 5 from 104, 48. Its port
  // ROAs1 keeps its offset of 123.
  EXPECT_EQ(element("ROA").rect.left, 114);
  EXPECT_EQ(element("ROA").rect.top, 53);
  EXPECT_EQ(element("ROAs1").rect.left, 114 + 123);
  EXPECT_FALSE(store().hasKey("ROB", "route"));
}

TEST_F(WorkspaceTest, ADoubleClickOpensTheConsoleOfADeviceButNotOfTheCloud) {
  std::vector<std::string> opened;
  lab.hooks.openConsole = [&](const std::string& tag) { opened.push_back(tag); };
  workspace.addAll();
  store().writeString("ROC", "route", "x|");
  for (const char* tag : {"SWB", "PCH", "PCI", "ROA"}) {
    workspace.doubleClickElement(tag, 10, 10);
    workspace.releaseElement(tag);
  }
  // PCI is missing, though it was double clicked like the others: the cloud opens no console.
  EXPECT_EQ(opened, (std::vector<std::string>{"SWB", "PCH", "ROA"}));
  EXPECT_FALSE(store().hasKey("ROC", "route"));
}

TEST_F(WorkspaceTest, TheHostShellShowsTheAddressOnTheHostsLabel) {
  workspace.addHost();
  workspace.showHostAddress("PCA", "192.168.1.2 255.255.255.0");
  EXPECT_TRUE(element("LPAi").visible);
  EXPECT_EQ(element("LPAi").caption, "192.168.1.2");
  workspace.showHostAddress("PCA", "10.0.0.9");
  EXPECT_EQ(element("LPAi").caption, "10.0.0.9");
}

// hostip needs the blank before the mask, so a stored address without one gives an empty caption;
// showHostAddress takes such an address whole.
TEST_F(WorkspaceTest, HostAddressLabelsTakeTheAddressUpToItsFirstBlank) {
  const struct {
    const char* stored;
    const char* caption;
  } cases[] = {{"10.0.0.2 255.0.0.0", "10.0.0.2"}, {"10.0.0.2", ""}, {"", ""}};
  for (const auto& host : cases) {
    store().writeString("PCC", "PCC ip", host.stored);
    workspace.hostip();
    EXPECT_EQ(element("LPCi").caption, host.caption) << host.stored;
    // Captions change, visibility does not.
    EXPECT_FALSE(element("LPCi").visible);
  }
}

TEST_F(WorkspaceTest, TheHotKeyTogglesWhetherTheMainWindowTakesInput) {
  EXPECT_TRUE(workspace.acceptsInput());
  workspace.toggleInput();
  EXPECT_FALSE(workspace.acceptsInput());
  workspace.toggleInput();
  EXPECT_TRUE(workspace.acceptsInput());
}

}  // namespace
}  // namespace lanmora
