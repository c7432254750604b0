/*
 * Drives the Edit elements through colour, focus, hiding, width, saving and loading. The workspace
 * keeps one current annotation, set by adding or pressing one, and the colour, width and hide
 * commands take no name because they act on it. The store holds what savep writes.
 */
#include <gtest/gtest.h>

#include "workspace_fixture.h"

namespace lanmora {
namespace {

using testing::WorkspaceTest;

TEST_F(WorkspaceTest, FiveColourStepsBringAPressedAnnotationBackToMoneyGreen) {
  workspace.addAll();
  workspace.pressElement("Edit3", MouseButton::Left, 3, 3);
  workspace.releaseElement("Edit3");
  EXPECT_EQ(workspace.currentAnnotation(), "Edit3");
  std::vector<AnnotationColour> seen;
  for (int i = 0; i < 5; ++i) {
    workspace.nextAnnotationColour();
    seen.push_back(element("Edit3").colour);
  }
  EXPECT_EQ(seen,
            (std::vector<AnnotationColour>{AnnotationColour::InfoBackground, AnnotationColour::Menu,
                                           AnnotationColour::Silver, AnnotationColour::SkyBlue,
                                           AnnotationColour::MoneyGreen}));
  EXPECT_EQ(element("Edit0").colour, AnnotationColour::MoneyGreen);
}

TEST_F(WorkspaceTest, AddingAnAnnotationFocusesItAndTheToolButtonPicksTheLastShown) {
  workspace.addAnnotation();
  workspace.addAnnotation();
  workspace.addAnnotation();
  EXPECT_EQ(workspace.focus(), "Edit2");
  EXPECT_EQ(workspace.currentAnnotation(), "Edit2");
  workspace.pressElement("Edit0", MouseButton::Left, 3, 3);
  workspace.releaseElement("Edit0");
  EXPECT_EQ(workspace.focus(), "Edit0");
  workspace.hideCurrentAnnotation();
  EXPECT_FALSE(element("Edit0").visible);
  EXPECT_EQ(workspace.currentAnnotation(), "Edit2");
  EXPECT_EQ(workspace.focus(), "Edit2");
  // Width and colour act on the current annotation even when it is hidden.
  workspace.hideCurrentAnnotation();
  workspace.hideCurrentAnnotation();
  // Edit0 and Edit2 are hidden already, so hiding Edit1 leaves none to move on to and it stays
  // current.
  EXPECT_EQ(workspace.currentAnnotation(), "Edit1");
  workspace.nextAnnotationColour();
  for (int i = 0; i < 10; ++i)
    workspace.zoom(-8);
  EXPECT_EQ(element("Edit1").colour, AnnotationColour::InfoBackground);
  // Ten steps of -8 take the design width of 70 to -10: zoom sets no lower bound here.
  EXPECT_EQ(element("Edit1").rect.width, 70 - 80);
}

TEST_F(WorkspaceTest, TheLayoutKeepsAnnotationTextsAndWidthsButNotColours) {
  workspace.addAnnotation();
  workspace.setAnnotationText("Edit0", "ROA s0 — ROB s1");
  workspace.nextAnnotationColour();
  workspace.zoom(8);
  workspace.savep();
  std::vector<std::pair<std::string, std::string>> keys = store().entries("Edit");
  // Sixteen annotations with a text and a width each, shown or not. They follow the element order,
  // in which Edit1 comes first and Edit0 only after Edit9.
  ASSERT_EQ(keys.size(), 32u);
  EXPECT_EQ(keys[0], (std::pair<std::string, std::string>{"edit1", ""}));
  EXPECT_EQ(store().readString("Edit", "edit0"), "ROA s0 — ROB s1");
  EXPECT_EQ(store().readString("Edit", "edit0w"), "78");
  EXPECT_EQ(store().readString("Edit", "editFw"), "70");
  workspace.nextAnnotationColour();
  workspace.loadp();
  // Two colour steps, one before saving and one after, lead to Menu; loading leaves it there
  // because no colour was stored.
  EXPECT_EQ(element("Edit0").colour, AnnotationColour::Menu);
}

}  // namespace
}  // namespace lanmora
