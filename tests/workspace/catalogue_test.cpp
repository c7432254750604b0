/*
 * Checks the list of elements the window starts with, their order, places, captions, sizes and
 * visibility, and then which element a point in the window hits. The plain tests read
 * designElements(), while the hit test works on the fixture's workspace. The position in the list
 * matters as much as the name, because saved layouts take their keys from it.
 */
#include "workspace/catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "workspace_fixture.h"

namespace lanmora {
namespace {

using testing::WorkspaceTest;

struct Placed {
  std::size_t index;
  const char* name;
  int left;
  int top;
};

// Keys of a saved layout, from the window's element list: router C before router B, host A
// after the other hosts, the boxed elements last.
TEST(Catalogue, LayoutOrderAndDesignPlaces) {
  // A router takes seven entries, itself and six ports, so ROB at 14 has its last port ROBs1 at
  // 20. A switch takes nine: SWD, the fourth from 42, is at 42 + 3 * 9 = 69, and SWFf8 at 42 + 45
  // + 8 = 95.
  const Placed cases[] = {
      {0, "ROA", 104, 48},       {1, "ROAf0", 145, 69},      {2, "ROAf1", 188, 69},
      {3, "ROAaux", 247, 69},    {4, "ROAconsole", 268, 69}, {5, "ROAs0", 163, 53},
      {6, "ROAs1", 227, 53},     {7, "ROC", 104, 176},       {14, "ROB", 104, 112},
      {20, "ROBs1", 227, 117},   {21, "ROD", 104, 240},      {35, "ROF", 104, 368},
      {42, "SWA", 360, 69},      {43, "SWAf1", 399, 86},     {50, "SWAf8", 546, 86},
      {51, "SWB", 360, 125},     {69, "SWD", 360, 245},      {95, "SWFf8", 546, 374},
      {96, "PCE", 656, 192},     {97, "PCB", 600, 256},      {100, "PCC", 600, 320},
      {102, "PCH", 656, 384},    {103, "LRA", 104, 32},      {108, "LRF", 104, 352},
      {109, "LSA", 360, 53},     {115, "LPA", 603, 224},     {116, "LPE", 659, 224},
      {122, "LPH", 659, 416},    {123, "PCA", 600, 192},     {124, "TFTP", 600, 176},
      {125, "Label1", 176, 152}, {126, "PCI", 608, 104},     {127, "LPAi", 597, 238},
      {128, "LPEi", 653, 238},   {134, "LPHi", 653, 430},    {135, "ROG", 104, 416},
      {136, "lpi", 608, 96},     {137, "lpii", 696, 96},     {139, "Edit1", 8, 56},
      {147, "Edit9", 8, 184},    {149, "Edit0", 8, 40},      {150, "EditA", 8, 200},
      {155, "EditF", 8, 280},
  };
  std::vector<Element> elements = workspace_layout::designElements();
  // The highest index above is 155, so the count must hold before the list is indexed.
  ASSERT_EQ(elements.size(), 156u);
  for (const Placed& placed : cases) {
    const Element& element = elements[placed.index];
    EXPECT_EQ(element.name, placed.name) << placed.index;
    EXPECT_EQ(element.rect.left, placed.left) << placed.name;
    EXPECT_EQ(element.rect.top, placed.top) << placed.name;
  }
  // The bars take a number in the same sequence; leaving one out would shift the annotations after
  // it.
  EXPECT_EQ(elements[138].kind, ElementKind::StatusBar);
  EXPECT_EQ(elements[148].kind, ElementKind::ToolBar);
  std::set<std::string> names;
  for (const Element& element : elements)
    names.insert(element.name);
  // A set drops duplicates, so equal sizes mean that no two elements share a name.
  EXPECT_EQ(names.size(), elements.size());
}

TEST(Catalogue, AtStartOnlyTheBannerAndTheBarsShow) {
  std::vector<std::string> shown;
  for (const Element& element : workspace_layout::designElements()) {
    if (element.visible) shown.push_back(element.name);
    // The aux ports are the disabled ones. The length check comes first because substr(3) throws
    // on a name of fewer than three characters.
    EXPECT_EQ(element.enabled, element.name.size() < 3 || element.name.substr(3) != "aux")
        << element.name;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Label1", "StatusBar1", "ToolBar1"}));
}

TEST(Catalogue, CaptionsAndSizes) {
  std::vector<Element> elements = workspace_layout::designElements();
  // Returns a reference into elements. An unknown name is recorded as a failure and yields the
  // first element, so the remaining checks can still run.
  auto byName = [&](std::string_view name) -> const Element& {
    for (const Element& element : elements) {
      if (element.name == name) return element;
    }
    ADD_FAILURE() << name;
    return elements.front();
  };
  // Routers B to F have two blanks before the letter.
  EXPECT_EQ(byName("LRA").caption, "Router A");
  EXPECT_EQ(byName("LRB").caption, "Router  B");
  EXPECT_EQ(byName("LSC").caption, "Switch C");
  EXPECT_EQ(byName("LPH").caption, "Host H");
  EXPECT_EQ(byName("lpi").caption, "oO");
  EXPECT_EQ(byName("lpii").caption, "lpii");
  EXPECT_EQ(byName("Label1").caption, "Lanmora");
  EXPECT_EQ(byName("TFTP").caption, "TFTP");
  const struct {
    const char* name;
    int width;
    int height;
  } sizes[] = {{"ROD", 225, 37},  {"SWE", 221, 33},  {"PCG", 32, 32},
               {"PCI", 113, 67},  {"ROG", 225, 33},  {"ROEs1", 37, 12},
               {"ROEf1", 20, 14}, {"SWCf5", 20, 14}, {"EditC", 70, 15}};
  for (const auto& size : sizes) {
    EXPECT_EQ(byName(size.name).rect.width, size.width) << size.name;
    EXPECT_EQ(byName(size.name).rect.height, size.height) << size.name;
  }
}

TEST_F(WorkspaceTest, HitTestingFindsTheTopmostElementThatReacts) {
  workspace.addAll();
  // A port lies on its router; the disabled aux lets the press through to the router.
  EXPECT_EQ(workspace.elementAt(104 + 45, 48 + 25)->name, "ROAf0");
  EXPECT_EQ(workspace.elementAt(104 + 150, 48 + 25)->name, "ROA");
  // x is 214 here, right of ROAf1, which ends at 208, and left of ROAs1 at 227, so no port is hit.
  EXPECT_EQ(workspace.elementAt(104 + 110, 48 + 18)->name, "ROA");
  // The cloud's labels and host A's caption lie over nothing else; the cloud is its picture.
  EXPECT_EQ(workspace.elementAt(608 + 60, 104 + 40)->name, "PCI");
  // Annotations lie above the pictures they cover.
  workspace.pressElement("Edit0", MouseButton::Left, 5, 5);
  // The drag shifts Edit0 by 100, 10 from 8, 40 to 108, 50, onto router A. The point 110, 52 lies
  // in both, and the annotation wins.
  workspace.moveElement("Edit0", 5 + 100, 5 + 10);
  workspace.releaseElement("Edit0");
  EXPECT_EQ(workspace.elementAt(110, 52)->name, "Edit0");
  EXPECT_EQ(workspace.elementAt(90, 500), nullptr);
}

}  // namespace
}  // namespace lanmora
