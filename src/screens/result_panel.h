// The panel after a won battle that is not the last stage: pays the stage's gold (with the
// treasures that act at stage clear), offers three rewards (cards by rarity, or unowned boss
// treasures after a boss), shows one tip, and moves the run on or suspends it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/pointer_events.h"

struct GameContext;
struct CardData;
struct TreasureStruct;

class ResultPanel : public engine::Behaviour {
 public:
  using Pair = std::array<std::string, 2>;
  static constexpr int kTipCount = 21;

  explicit ResultPanel(GameContext& context) : context_(context) {}
  ~ResultPanel() override;
  /// Joins the engine's list of its kind (the compendium and a bot read its offers without a walk
  /// over every object).
  void onAttach() override;

  /// Heals the hero on the field by the stage-clear heal (set by the battle's builder; the
  /// panel never reaches into the battle itself).
  std::function<void(int)> healHero;
  /// The three reward tiles, left to right (SelectablePanel each).
  std::array<engine::ObjectRef, 3> selectablePanel;
  std::vector<const CardData*> cardOffers;
  std::vector<const TreasureStruct*> treasureOffers;
  engine::ObjectRef beforeSelectedObject;
  engine::ObjectRef cardDetailPanelObj;
  engine::ObjectRef confirmButton;
  engine::ObjectRef suspendButtonTextObj;
  /// Shown while the suspension is chosen; scene.
  engine::ObjectRef suspendNote;
  engine::ObjectRef clearTextObj;
  /// The tip's bubble (a Graphic starting transparent) and its ui::Text.
  engine::ObjectRef speechBubbleObject;
  engine::ObjectRef speechBubbleTextObject;
  std::string typingSe = "typing";
  bool suspendChosen = false;

  static const std::array<Pair, kTipCount> kTipsList;
  static inline const Pair kClearStr = {"ステージクリア!", "Stage Clear!"};
  static inline const Pair kCardLimitStr = {"これ以上カードを持てません!",
                                            "Can't have any more cards!"};
  static inline const Pair kChoiceStr = {"報酬を選んでください。", "Please choose a reward."};
  static inline const Pair kSuspendStr = {"中断", "Suspend"};
  /// The toggle names what its next press does, and the note says what the chosen one will do.
  static inline const Pair kSuspendCancelStr = {"中断しない", "Don't suspend"};
  static inline const Pair kSuspendNoteStr = {"次へ進むと中断してタイトルへ戻ります",
                                              "Moving on suspends the run and goes to the title"};

  /// Shows the panel laid out at once: activated in a frame's update, its start would come only
  /// in the next frame, after one frame of empty tiles and a lit Take button.
  void show();
  void start() override { setUp(); }
  void onEnable() override { setUp(); }
  void onDisable() override { setUpDone_ = false; }

  void onClickCardPanel(engine::ui::PointerEventData& eventData);
  void onClickCardPanel(engine::GameObject& tapped);
  void onClickConfirmButton();
  /// Whether offer `index` can be taken now (the panel is not leaving, the offer is shown, the
  /// deck has room for a card).
  bool canTake(int index) const;
  /// Selects offer `index` and takes it, as a tap on its tile and then on Take would; false
  /// when it cannot be taken.
  bool takeReward(int index);
  /// The shown offer the player selected, or -1.
  int selectedIndex() const { return indexOf(beforeSelectedObject.get()); }
  bool leaving() const { return leaving_; }
  void onClickSkipButton();
  void onClickSuspendButton();
  /// Flips `suspendChosen`, relabels `text` with the action the next press performs and shows
  /// `note` (what moving on will do) while the suspension is chosen.
  static void switchSuspendButton(bool& suspendChosen, engine::ObjectRef text,
                                  const GameContext& context, engine::ObjectRef note = {});
  /// A hidden note above a suspend button at `position` (bottom-anchored) under `parent`.
  static engine::ObjectRef buildSuspendNote(engine::GameObject& parent, const GameContext& context,
                                            engine::Vec2 position);
  void procNextSceneTrans();

 private:
  void setUp();
  void showTip();
  int indexOf(const engine::GameObject* panel) const;
  GameContext& context_;
  int gold_ = 0;
  bool isBoss_ = false;
  bool setUpDone_ = false;
  bool checked_ = false;
  bool wired_ = false;
  bool leaving_ = false;
  engine::Engine* listedIn_ = nullptr;
};
