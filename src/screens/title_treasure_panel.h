// The treasure box of the title screen: once per calendar day it pays rubies that grow with
// the power-release level, and offers the same again for a watched advert.
#pragma once

#include <array>
#include <string>

#include "engine/object.h"

class AdsController;
struct GameContext;

class TitleTreasurePanel : public engine::Behaviour {
 public:
  explicit TitleTreasurePanel(GameContext& context) : context_(context) {}

  /// The box on the title (ui::Image) and the pop-up with its parts.
  engine::ObjectRef boxImage;
  engine::ObjectRef rubyGetPanel;
  std::string closeBoxImage = "treasure_box";
  /// Taken today: come back tomorrow.
  /// A tick, not a calendar: a calendar picture shows a fixed date, never today.
  std::string openBoxImage = "icon.check";
  engine::ObjectRef panelText;
  engine::ObjectRef rubyBonusButton;
  engine::ObjectRef rubyImage;
  std::string getRubySe = "ruby_get";
  bool canGetRuby = false;
  /// Year * 10000 + month * 100 + day, taken when the scene starts.
  int todayDate = 0;
  /// Today's bonus.
  int ruby = 0;
  engine::Ref<AdsController> adsController;
  /// The title's RubyReadout, shown the new balance after each payment (optional).
  engine::ObjectRef rubyUi;
  static inline const std::array<std::string, 2> kRubyGetText = {"ルビーゲット!", " Ruby Get!"};
  static inline const std::array<std::string, 2> kWaitText = {"明日まで待ってね。",
                                                              "Please wait till tomorrow."};

  void start() override;
  void activatePanel();
  void disablePanel();
  void clickRubyBonusButton();
  void adsBonus();

 private:
  void showBox(bool closed);
  void showBalance();
  GameContext& context_;
  bool advertPaid_ = false;
};
