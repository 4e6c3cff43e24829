// Lookup names, layers and scene names shared by the whole game.
#pragma once

#include <string>

// Names are inline variables, so every source file that includes this header shares one copy and
// no .cpp defines them. The layer numbers are separate constexpr values: nothing here ties 9 to
// "Enemy" or 10 to "Friend", so a name and its number have to be changed together.
struct TagManager {
  static inline const std::string kPlayerTag = "Player";
  static inline const std::string kMainCanvasTag = "MainCanvas";
  static inline const std::string kGameManagerTag = "GameManager";
  static inline const std::string kBgmManagerTag = "BGMManager";
  static inline const std::string kSeManagerTag = "SEManager";
  static inline const std::string kFadePanelTag = "FadePanel";

  static inline const std::string kEnemyLayer = "Enemy";
  static inline const std::string kFriendLayer = "Friend";
  static constexpr int kEnemyLayerNum = 9;
  static constexpr int kFriendLayerNum = 10;

  static inline const std::string kTitleScene = "TitleScene";
  static inline const std::string kBattleScene = "BattleScene";
  static inline const std::string kShopScene = "ShopScene";
  static inline const std::string kEndScene = "EndScene";

  static inline const std::string kAudioMixerBgmTag = "BGMVol";
  static inline const std::string kAudioMixerSeTag = "SEVol";
};
