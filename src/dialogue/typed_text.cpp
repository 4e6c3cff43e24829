/*
 * Reveals a dialogue line at a steady typing speed with a click as characters appear. The length
 * in UTF-16 units sets how long the tween runs, so lines of different lengths type at the same
 * pace.
 */
#include "dialogue/typed_text.h"

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // For an ASCII letter followed by an emoji, the lead bytes add 1 and 2 and the three
    // continuation bytes add nothing, giving 3.
    units += (c >= 0xF0) ? 2 : 1;      // a four-byte sequence needs a surrogate pair
  }
  return units;
}

#include <memory>

#include "dialogue/talk_manager.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "presentation/scene_players.h"
#include "presentation/se_manager.h"

engine::TweenPtr TalkManager::typeLine(engine::ui::Text& text, const std::string& str,
                                       const std::string& audioClip,
                                       std::function<void()> callback) {
  auto& owner = text.gameObject();
  engine::Ref<SeManager> se = ScenePlayers::of(owner.engine()).effects;
  engine::Ref<engine::ui::Text> label(&text);
  // Shared, because the update handler must change it between calls and copies of the handler must
  // see the same string.
  auto previous = std::make_shared<std::string>(text.text);

  const float duration = static_cast<float>(utf16Length(str)) / kTypingSpeed;
  auto tween = engine::doText(
      owner,
      [label](const std::string& typed) {
        if (label) label->setText(typed);
      },
      str, duration);
  tween->setEase(engine::Ease::Linear);
  // However many characters one frame reveals, it clicks once.
  tween->onUpdate([label, se, previous, audioClip] {
    if (!label || label->text == *previous) return;
    if (se) se->playOneShot(audioClip);
    *previous = label->text;
  });
  if (callback) tween->onComplete(std::move(callback));
  return tween;
}
