// An engine with a screen and input installed, for interface tests that need no drawing.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(int width = 1280, int height = 1920) {
    screen = &engine.addSystem(std::make_unique<engine::Screen>(width, height));
    input = &engine.addSystem(std::make_unique<engine::Input>());
  }

  engine::GameObject& makeCanvas(int sortingOrder = 0) {
    auto& o = engine.createObject("Canvas");
    o.addBehaviour<engine::ui::Canvas>().sortingOrder = sortingOrder;
    return o;
  }

  /// A touch-catching picture of `size` centred at `position` (canvas units) under `parent`.
  engine::GameObject& makeImage(engine::GameObject& parent, const char* name, engine::Vec2 position,
                                engine::Vec2 size) {
    auto& o = engine.createObject(name, &parent);
    engine::ui::placeRect(o, {0.5f, 0.5f}, position, size);
    o.addBehaviour<engine::ui::Image>();
    return o;
  }

  engine::Engine engine;
  engine::Screen* screen = nullptr;
  engine::Input* input = nullptr;
};

}  // namespace testing_support
