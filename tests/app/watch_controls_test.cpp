// The watch's controls: speeds and the skip by key, tap, click and touch, in both languages, and
// a skip that ends where the next stage begins.
#include "app/watch_controls.h"

#include <gtest/gtest.h>

namespace {

using app::WatchControls;

constexpr int kW = 800, kH = 1200;

engine::Vec2 centreOf(const WatchControls& c, size_t button) {
  return c.buttons(kW, kH).at(button).rect.center();
}

TEST(WatchControls, KeysChooseAndStepTheSpeed) {
  struct Case {
    std::vector<SDL_Keycode> keys;
    int speed;
  };
  const Case cases[] = {
      {{}, 1},
      {{SDLK_2}, 2},
      {{SDLK_3}, 4},
      {{SDLK_4}, 8},
      {{SDLK_4, SDLK_1}, 1},
      {{SDLK_PLUS, SDLK_PLUS}, 4},
      {{SDLK_4, SDLK_PLUS}, 8},  // no faster than 8x
      {{SDLK_MINUS}, 1},         // no slower than 1x
      {{SDLK_3, SDLK_MINUS}, 2},
      {{SDLK_RIGHT, SDLK_KP_PLUS, SDLK_LEFT}, 2},
  };
  for (const auto& c : cases) {
    WatchControls controls(false);
    for (SDL_Keycode k : c.keys) EXPECT_TRUE(controls.key(k));
    EXPECT_EQ(controls.speed(), c.speed) << c.keys.size();
  }
  WatchControls controls(false);
  EXPECT_FALSE(controls.key(SDLK_q)) << "not a control: left alone";
}

TEST(WatchControls, TapsOnTheBarChooseASpeedOrSkip) {
  WatchControls controls(false);
  const auto shown = controls.buttons(kW, kH);
  ASSERT_EQ(shown.size(), 5u);
  std::vector<std::string> labels;
  for (const auto& b : shown) labels.push_back(b.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"1×", "2×", "4×", "8×", "Next stage ▶▶"}));
  for (size_t i = 0; i < 4; ++i) {
    const auto at = centreOf(controls, i);
    EXPECT_TRUE(controls.tap(at.x, at.y, kW, kH));
    EXPECT_EQ(controls.speed(), WatchControls::kSpeeds[i]);
    EXPECT_TRUE(controls.buttons(kW, kH)[i].lit);
  }
  // Above the bar: the replay's field, not a control.
  EXPECT_FALSE(controls.tap(kW / 2.f, kH / 2.f, kW, kH));
  EXPECT_EQ(controls.speed(), 8);
  const auto skip = centreOf(controls, 4);
  EXPECT_TRUE(controls.tap(skip.x, skip.y, kW, kH));
  controls.follow({3, 7, false});
  EXPECT_TRUE(controls.skipping());
  EXPECT_EQ(controls.buttons(kW, kH)[4].label, "Skipping…");
}

TEST(WatchControls, TheBarSpeaksJapanese) {
  WatchControls controls(true);
  EXPECT_EQ(controls.buttons(kW, kH)[4].label, "次のステージへ ▶▶");
  controls.key(SDLK_n);
  EXPECT_EQ(controls.buttons(kW, kH)[4].label, "スキップ中…");
}

TEST(WatchControls, ASkipEndsOnceTheNextStagesSceneHasLoaded) {
  WatchControls controls(false);
  controls.key(SDLK_n);
  controls.follow({4, 10, false});  // stage 4's battle
  ASSERT_TRUE(controls.skipping());
  controls.follow({4, 10, false});
  controls.follow({5, 10, false});  // the reward taken, the fade to stage 5 begins
  EXPECT_TRUE(controls.skipping()) << "stage 5's scene is not there yet";
  controls.follow({5, 11, false});
  EXPECT_FALSE(controls.skipping());
  EXPECT_TRUE(controls.takeChanged());
  EXPECT_FALSE(controls.takeChanged());

  // A run that ends in its stage (the hero falls) stops the skip when the log has played out.
  controls.key(SDLK_PAGEDOWN);
  controls.follow({5, 11, false});
  controls.follow({5, 11, true});
  EXPECT_FALSE(controls.skipping());
}

TEST(WatchControls, TheWindowsInputIsTheControlsAlone) {
  WatchControls controls(false);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_3;
  EXPECT_TRUE(controls.handle(key, 400, 600, kW, kH));
  EXPECT_EQ(controls.speed(), 4);
  // A click in window points lands on the bar's pixels on a denser display.
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  const auto two = centreOf(controls, 1);
  click.button.x = static_cast<Sint32>(two.x / 2);
  click.button.y = static_cast<Sint32>(two.y / 2);
  EXPECT_TRUE(controls.handle(click, 400, 600, kW, kH));
  EXPECT_EQ(controls.speed(), 2);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  const auto eight = centreOf(controls, 3);
  finger.tfinger.x = eight.x / kW;
  finger.tfinger.y = eight.y / kH;
  EXPECT_TRUE(controls.handle(finger, 400, 600, kW, kH));
  EXPECT_EQ(controls.speed(), 8);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  EXPECT_TRUE(controls.handle(move, 400, 600, kW, kH)) << "the replay never sees the pointer";
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  EXPECT_FALSE(controls.handle(f11, 400, 600, kW, kH)) << "full screen still switches";
  SDL_Event closing{};
  closing.type = SDL_QUIT;
  EXPECT_FALSE(controls.handle(closing, 400, 600, kW, kH)) << "closing still quits";
}

}  // namespace
