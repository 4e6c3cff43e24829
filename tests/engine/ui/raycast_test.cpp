/*
 * Checks which elements a screen point hits and in what order, front first. The tests build small
 * canvases, ask for the names at a point and compare the whole list, so a wrong order fails just
 * as a missing or extra hit does.
 */
#include "engine/ui/raycast.h"

#include <gtest/gtest.h>

#include "support/ui_fixture.h"

using engine::Vec2;
using namespace engine::ui;

namespace {

class RaycastTest : public testing_support::UiFixture {
 protected:
  std::vector<std::string> namesAt(Vec2 p) {
    std::vector<std::string> out;
    for (auto& hit : raycastAll(engine, p)) out.push_back(hit.gameObject->name());
    return out;
  }
};

TEST_F(RaycastTest, FrontToBackAcrossCanvasesAndSiblings) {
  auto& back = makeCanvas(0);
  auto& front = makeCanvas(5);
  auto& field = makeImage(back, "Field", {0, 0}, {1280, 1920});
  makeImage(field, "Card", {0, 0}, {200, 300});
  makeImage(back, "Later", {50, 0}, {200, 200});  // later sibling draws over Field's subtree
  makeImage(front, "Dialog", {0, 0}, {600, 400});
  // The canvas with order 5 comes before the one with order 0. Within a canvas a later sibling
  // beats an earlier one's whole subtree, and a child beats its parent. At y 1500 only the field,
  // which fills the canvas, is tall enough to be hit.
  EXPECT_EQ(namesAt({640, 960}), (std::vector<std::string>{"Dialog", "Later", "Card", "Field"}));
  EXPECT_EQ(namesAt({640, 1500}), (std::vector<std::string>{"Field"}));
}

TEST_F(RaycastTest, HiddenAndNonTargetElementsAreSkipped) {
  auto& canvas = makeCanvas();
  auto& hidden = makeImage(canvas, "Hidden", {0, 0}, {300, 300});
  makeImage(hidden, "ChildOfHidden", {0, 0}, {100, 100});
  auto& label = makeImage(canvas, "Label", {0, 0}, {300, 300});
  // The label stays active and covers the point, but it must let the ray through. The hidden
  // parent, in contrast, takes its child out with it.
  label.getBehaviour<Image>()->raycastTarget = false;
  makeImage(canvas, "Under", {0, 0}, {50, 50});
  hidden.setActive(false);
  EXPECT_EQ(namesAt({640, 960}), (std::vector<std::string>{"Under"}));
  auto& hiddenCanvas = makeCanvas(9);
  makeImage(hiddenCanvas, "InHiddenCanvas", {0, 0}, {500, 500});
  hiddenCanvas.setActive(false);
  EXPECT_EQ(namesAt({640, 960}), (std::vector<std::string>{"Under"}));
}

TEST_F(RaycastTest, HitsFollowTheScreenScaleAndTheElementsScale) {
  screen->setSize(640, 960);
  auto& canvas = makeCanvas();
  auto& box = makeImage(canvas, "Box", {200, 0}, {100, 100});  // canvas 790..890
  EXPECT_EQ(namesAt({420, 480}), (std::vector<std::string>{"Box"}));
  // On the half-size screen x 390 is canvas 780, just left of the box; 420 is canvas 840, inside
  // it.
  EXPECT_TRUE(namesAt({390, 480}).empty());
  box.setLocalScale({3, 3, 1});  // canvas 690..990: screen 345..495
  EXPECT_EQ(namesAt({350, 480}), (std::vector<std::string>{"Box"}));
}

}  // namespace
