/*
 * Checks how a cable is removed, drawn and named. A cable lives in the store as a "to" key in the
 * section of each device, and x and y keys give the points its line runs between. A redraw request
 * starts the drawing timer; the lines come when drawNow runs the pass, which then hands over to
 * the route timer.
 */
#include <gtest/gtest.h>

#include "workspace_fixture.h"

namespace lanmora {
namespace {

using testing::WorkspaceTest;

// Presses on the spot of a port, at the edges of the areas that remove its cable.
TEST_F(WorkspaceTest, ThePressAreaOfAPortRemovesItsCable) {
  // Positions count from the top left corner of the device, and the edges belong to the area: for
  // ROAf0 x runs from 42 to 60 and y from 22 to 36, so 41, 61 and 21 miss. Switch ports lie 21
  // apart, so the area of SWAf8 reaches from 40 + 7 * 21 = 187 to 58 + 147 = 205.
  const struct {
    const char* device;
    const char* port;
    int x;
    int y;
    bool removes;
  } cases[] = {
      {"ROA", "ROAf0", 42, 22, true},   {"ROA", "ROAf0", 60, 36, true},
      {"ROA", "ROAf0", 41, 28, false},  {"ROA", "ROAf0", 61, 28, false},
      {"ROA", "ROAf0", 51, 21, false},  {"ROA", "ROAs0", 60, 6, true},
      {"ROA", "ROAs0", 95, 16, true},   {"ROA", "ROAs0", 77, 17, false},
      {"ROA", "ROAs0", 77, 5, false},   {"ROA", "ROAs1", 124, 11, true},
      {"ROA", "ROAs1", 160, 11, false}, {"ROA", "ROAconsole", 183, 30, true},
      {"SWA", "SWAf1", 40, 18, true},   {"SWA", "SWAf1", 58, 32, true},
      {"SWA", "SWAf1", 59, 24, false},  {"SWA", "SWAf1", 49, 17, false},
      {"SWA", "SWAf8", 187, 24, true},  {"SWA", "SWAf8", 205, 24, true},
      {"SWA", "SWAf8", 186, 24, false},
  };
  for (const auto& press : cases) {
    // Both ends are written anew for each press, since a hit removes them. The two values differ
    // in form: the device's names the far end with an f added, the host's holds the port name as
    // it is.
    store().writeString(press.device, std::string(press.port) + " to", "PCBf");
    store().writeString("PCB", "PCB to", press.port);
    workspace.pressElement(press.device, MouseButton::Left, press.x, press.y);
    workspace.releaseElement(press.device);
    std::string key = std::string(press.port) + " to";
    if (press.removes) {
      EXPECT_FALSE(store().hasKey("PCB", "PCB to"))
          << press.port << " " << press.x << "," << press.y;
      // A router port's key stays as an empty key; a switch port's goes.
      if (press.device == std::string("ROA")) {
        EXPECT_EQ(store().readString("ROA", key, "?"), "") << press.port;
      } else {
        EXPECT_FALSE(store().hasKey("SWA", key)) << press.port;
      }
    } else {
      EXPECT_EQ(store().readString("PCB", "PCB to"), press.port) << press.x << "," << press.y;
      EXPECT_EQ(store().readString(press.device, key), "PCBf") << press.port;
    }
  }
}

TEST_F(WorkspaceTest, TheDrawingPassStopsItsTimerHidesTheBannerAndStartsTheRouteTimer) {
  workspace.requestRedraw();
  EXPECT_TRUE(lab.timers().active(TimerId::Drawing));
  EXPECT_EQ(lab.timers().interval(TimerId::Drawing), 50);
  EXPECT_TRUE(element("Label1").visible);
  drawNow();
  EXPECT_FALSE(lab.timers().active(TimerId::Drawing));
  EXPECT_FALSE(element("Label1").visible);
  EXPECT_TRUE(lab.timers().active(TimerId::Routes));
  EXPECT_EQ(lab.timers().interval(TimerId::Routes), 100);
}

TEST_F(WorkspaceTest, ACableWithASpoiltAnchorIsLeftUndrawnAndTheOthersAreDrawn) {
  store().writeString("ROA", "ROAf0 to", "SWAf1f");
  store().writeString("ROA", "ROAf0x", "12a");
  // 12a is no number, so this cable has no start point. The pass skips it and goes on: ROBs1 to
  // ROCs0 still gives 1, 2, 3, 4.
  store().writeString("ROA", "ROAf0y", "10");
  store().writeString("SWA", "SWAf1x", "20");
  store().writeString("SWA", "SWAf1y", "30");
  store().writeString("ROB", "ROBs1 to", "ROCs0f");
  store().writeString("ROB", "ROBs1x", "1");
  store().writeString("ROB", "ROBs1y", "2");
  store().writeString("ROC", "ROCs0x", "3");
  store().writeString("ROC", "ROCs0y", "4");
  drawNow();
  EXPECT_EQ(workspace.lines(), (std::vector<CableLine>{{1, 2, 3, 4}}));
  EXPECT_TRUE(lab.timers().active(TimerId::Routes));
}

TEST_F(WorkspaceTest, ARedrawRequestWipesTheLinesUntilTheNextPass) {
  store().writeString("PCA", "PCA to", "PCIf");
  store().writeString("PCA", "PCAx", "1");
  store().writeString("PCA", "PCAy", "2");
  store().writeString("PCI", "PCIx", "3");
  store().writeString("PCI", "PCIy", "4");
  drawNow();
  EXPECT_EQ(workspace.lines().size(), 1u);
  // A click on the empty workspace asks for a redraw, so the lines go at once, before any new pass
  // has run.
  workspace.clickWorkspace();
  EXPECT_TRUE(workspace.lines().empty());
  EXPECT_EQ(workspace.focus(), "StatusBar1");
}

// A click that was taken would leave a pending cable end and store an anchor under ROAauxx;
// neither may appear.
TEST_F(WorkspaceTest, TheAuxPortNeverTakesAClick) {
  workspace.addRouter();
  workspace.clickElement("ROAaux");
  EXPECT_TRUE(element("ROAaux").visible);
  EXPECT_TRUE(workspace.pendingEnd().empty());
  EXPECT_FALSE(store().hasKey("ROA", "ROAauxx"));
}

}  // namespace
}  // namespace lanmora

namespace lanmora {
namespace {

// What the pointer shows where it rests: the port under it as its device's panel names it, with
// the far end of its cable when it has one, else the device.
TEST_F(WorkspaceTest, ThePointerNamesThePortOrTheDeviceUnderIt) {
  workspace.addRouter();
  workspace.addSwitch();
  workspace.addHost();
  // Clicks work in pairs, the first leaving an end pending and the second closing the cable: SWAf3
  // to PCA, then ROAf0 to SWAf1.
  workspace.clickCablingPoint("SWAf3");
  workspace.clickCablingPoint("PCA");
  workspace.clickCablingPoint("ROAf0");
  workspace.clickCablingPoint("SWAf1");
  // Router A at 104, 48; switch A at 360, 69; host A at 600, 192.
  const struct {
    // Window positions, written as the device's place plus an offset. The offset 41, 21 on router
    // A is the top left corner of ROAf0 and already names the port, though a press there misses
    // the area that removes its cable. On the switch, 39 + 42 is two ports of 21 beyond the first,
    // hence E0/3.
    int x;
    int y;
    const char* name;
  } cases[] = {
      {104 + 60, 48 + 6, "ROA S0"},
      {104 + 41, 48 + 21, "ROA E0 → SWA E0/1"},
      {104 + 85, 48 + 21, "ROA E1"},
      {104 + 150, 48 + 25, "ROA AUX"},
      {104 + 170, 48 + 25, "ROA CONSOLE"},
      {104 + 10, 48 + 10, "ROA"},
      {360 + 39 + 5, 69 + 20, "SWA E0/1 → ROA E0"},
      {360 + 39 + 42 + 5, 69 + 20, "SWA E0/3 → PCA"},
      {360 + 39 + 147 + 5, 69 + 20, "SWA E0/8"},
      {600 + 5, 192 + 5, "PCA"},
      {20, 500, ""},
  };
  for (const auto& rest : cases) {
    EXPECT_EQ(workspace.nameAt(rest.x, rest.y), rest.name) << rest.x << "," << rest.y;
  }
}

}  // namespace
}  // namespace lanmora
