/*
 * Builds a grid with one button per clip in the clip library, below a row with the sound switch
 * and a stop button, and returns the height used. A press goes to play(), which sends effects to
 * the shared effect player and all other clips to the scene's music object, so a new track takes
 * the place of the one before. The players are looked up at each press, and a press that finds
 * none does nothing.
 */
#include "scenes/gallery_sounds.h"

#include <string>

#include "core/game_context.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "presentation/audio/clip_library.h"
#include "presentation/bgm_manager.h"
#include "presentation/button_sound_option.h"
#include "presentation/scene_players.h"
#include "presentation/se_manager.h"

namespace ui = engine::ui;

namespace scenes::gallery {

namespace {

// Tracks replace the music object's clip (fanfares play once, as in a battle); effects play
// on the shared effect player.
void play(engine::Engine& engine, const sound::ClipInfo& info) {
  if (info.kind == sound::ClipKind::Effect) {
    if (auto* se = ScenePlayers::of(engine).effects.get()) se->playOneShot(info.name);
    return;
  }
  auto* music = ScenePlayers::music(engine);
  if (!music || !music->audioSource) return;
  music->stopBgm();
  // The source may have been left at another volume, so it is set to full before the chosen clip
  // starts.
  music->audioSource->setVolume(1);
  const auto clip = sound::ClipLibrary::of(engine).get(info.name);
  if (info.kind == sound::ClipKind::Fanfare) {
    music->audioSource->setClip(clip);
    music->audioSource->playOneShot(clip);
  } else {
    music->audioSource->setClip(clip);
    music->startBgm();
  }
}

}  // namespace

float soundSection(engine::GameObject& content, float width, GameContext& context) {
  engine::Engine& engine = content.engine();
  const auto& clips = sound::ClipLibrary::of(engine).all();
  const int columns = 4;
  const float gap = 16, rowHeight = 136;
  const float buttonWidth = (width - gap * (columns - 1)) / columns;

  // The sound switch and a stop button head the section.
  auto& mute = ui::createButton(content, "SoundSwitch", "", ui::anchor::kTopLeft, {0, 0},
                                {rowHeight - gap, rowHeight - gap}, {}, ui::palette::kAccent,
                                "icon.sound_on");
  mute.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  auto& option = mute.gameObject().addBehaviour<ButtonSoundOption>(context.store);
  if (auto* icon = mute.gameObject().findChild("Icon"))
    option.artwork = icon->getBehaviour<ui::Image>();
  // The switch is 136 - 16 = 120 wide, so starting at x = 136 leaves the same gap of 16 as between
  // the grid's buttons.
  auto& stop = ui::createButton(content, "StopMusic", "Stop music", ui::anchor::kTopLeft,
                                {rowHeight, 0}, {buttonWidth, rowHeight - gap}, [&engine] {
                                  if (auto* m = ScenePlayers::music(engine)) m->stopBgm();
                                });
  stop.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};

  // y is the top of the row being filled and falls by rowHeight per row; the first row is taken by
  // the switch and the stop button.
  float y = -rowHeight;
  int column = 0;
  // front() needs a clip to exist; the fallback for an empty list is never read, as the loop then
  // does not run.
  sound::ClipKind lastKind = clips.empty() ? sound::ClipKind::Track : clips.front().kind;
  for (const auto& info : clips) {
    // Music and effects start on rows of their own.
    if (info.kind == sound::ClipKind::Effect && lastKind != sound::ClipKind::Effect &&
        column != 0) {
      // Only a partly filled row is closed here. After a full row the loop's end has already moved
      // y, and a second step would leave an empty row.
      column = 0;
      y -= rowHeight;
    }
    lastKind = info.kind;
    const float x = static_cast<float>(column) * (buttonWidth + gap);
    const engine::Color fill =
        info.kind == sound::ClipKind::Effect ? ui::palette::kSky : ui::palette::kAccent;
    // The action holds its own copy of info, so it does not depend on the library's list later on.
    auto& button = ui::createButton(
        content, info.name, info.name + "\n" + info.what, ui::anchor::kTopLeft, {x, y},
        {buttonWidth, rowHeight - gap}, [&engine, info] { play(engine, info); }, fill);
    button.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
    if (++column == columns) {
      column = 0;
      y -= rowHeight;
    }
  }
  // A partly filled last row still counts. With five tracks, the fourth moves y from -136 to -272,
  // the fifth leaves column at 1, and this step makes the height 408.
  if (column != 0) y -= rowHeight;
  return -y;
}

}  // namespace scenes::gallery
