/*
 * Builds the overlay that asks whether the player's runs may appear on the online boards. Both
 * buttons go through answer(), which passes the choice to the callback and then closes; the back
 * key calls close() directly, so answer() does not run for it.
 */
#include "services/online/consent_question.h"

#include "services/desktop/overlay_widgets.h"

namespace services::online {

using namespace desktop;  // the overlay's widgets and palette

ConsentQuestion& ConsentQuestion::open(engine::Engine& engine, std::function<void(bool)> answered) {
  auto& root = makeOverlay(engine, kObjectName);
  auto& question = root.addBehaviour<ConsentQuestion>();
  question.answered_ = std::move(answered);

  auto& panel = makePanel(root, "Panel", {0, 0}, {1080, 960}, palette::kPanel);
  // The text pair is a temporary that ends with this statement, so the reference from localized is
  // passed straight on and not kept.
  auto& ask = makeLabel(panel, "Question", localized(engine, {kQuestionJp, kQuestionEn}), {0, 290},
                        {960, 200}, 62);
  ask.bold = true;
  makeLabel(
      panel, "Explain",
      localized(engine, {"終わったプレイの記録をサーバーに送ります。\nサーバーが再生して確かめた記"
                         "録だけが\nランキングに載ります。\n設定でいつでも変えられます。",
                         "Each finished run's record is sent to the server, which replays it and "
                         "ranks only what it has seen. You can change this in Settings at any "
                         "time."}),
      {0, 80}, {940, 250}, 42, palette::kMuted);
  makeButton(panel, "Yes", localized(engine, {"載せる", "Yes, show them"}), {0, -200}, {640, 150},
             palette::kAccent, [&question] { question.answer(true); });
  makeButton(panel, "No", localized(engine, {"載せない", "No, keep them here"}), {0, -360},
             {640, 130}, palette::kMuted, [&question] { question.answer(false); });
  onBack(root, [&question] { question.close(); });
  return question;
}

void ConsentQuestion::answer(bool on) {
  // The callback is taken out before it runs, so a second tap, or a call back into answer(), finds
  // it empty and cannot report twice.
  if (answered_) std::exchange(answered_, nullptr)(on);
  close();
}

}  // namespace services::online
