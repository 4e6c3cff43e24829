/*
 * Builds the rating prompt as its own overlay and ties the caller's operation to that overlay's
 * lifetime. Both buttons and the back action end in close(), which only destroys the object.
 * onDestroy() then marks the operation done, so a caller that polls it is released whichever way
 * the dialog went.
 */
#include "services/desktop/review_dialog.h"

#include "services/desktop/overlay_widgets.h"
#include "services/platform_services.h"

namespace services::desktop {

ReviewDialog& ReviewDialog::open(engine::Engine& engine, std::string storeUrl,
                                 std::shared_ptr<ReviewOperation> operation) {
  auto& root = makeOverlay(engine, "ReviewDialog");
  auto& dialog = root.addBehaviour<ReviewDialog>();
  dialog.storeUrl_ = std::move(storeUrl);
  dialog.operation_ = std::move(operation);

  auto& panel = makePanel(root, "Panel", {0, 0}, {1040, 860}, palette::kPanel);
  auto& question = makeLabel(
      panel, "Question", localized(engine, {"Velmora を楽しんでいますか？", "Enjoying Velmora?"}),
      {0, 300}, {940, 120}, 64);
  question.bold = true;
  makeLabel(panel, "Stars", "★★★★★", {0, 160}, {700, 120}, 96, palette::kAccent);
  makeLabel(panel, "Ask",
            localized(engine, {"ストアで評価していただけると、開発の励みになります。",
                               "A rating in the store helps us make the game better."}),
            {0, 10}, {900, 160}, 46, palette::kMuted);
  // The callbacks keep a plain reference to the dialog, which works because the buttons hang under
  // the object that carries it.
  dialog.rate_ = &makeButton(panel, "Rate", localized(engine, {"評価する", "Rate it"}), {0, -170},
                             {620, 150}, palette::kAccent, [&dialog] { dialog.rate(); });
  dialog.later_ = &makeButton(panel, "Later", localized(engine, {"あとで", "Not now"}), {0, -330},
                              {620, 130}, palette::kMuted, [&dialog] { dialog.close(); });
  onBack(root, [&dialog] { dialog.close(); });
  return dialog;
}

void ReviewDialog::rate() {
  // The opener's result is ignored, so the operation completes even when no page opened.
  platform(engine()).urls->open(storeUrl_);
  close();
}

void ReviewDialog::close() { gameObject().destroy(); }

void ReviewDialog::onDestroy() {
  // A null operation is accepted. Only done is set, so the choice between the buttons is not
  // passed on.
  if (operation_) operation_->done = true;
  operation_.reset();
}

}  // namespace services::desktop
