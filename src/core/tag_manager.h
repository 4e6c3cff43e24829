// Lookup names, layers and scene names shared by the whole game.
#pragma once

#include <string>


struct TagManager {
  static inline const std::string PLAYER_TAG = "Player";
  static inline const std::string MAIN_CANVAS_TAG = "MainCanvas";
  static inline const std::string GAME_MANAGER_TAG = "GameManager";
  static inline const std::string BGM_MANAGER_TAG = "BGMManager";
  static inline const std::string SE_MANAGER_TAG = "SEManager";
  static inline const std::string FADE_PANEL_TAG = "FadePanel";

  static inline const std::string ENEMY_LAYER = "Enemy";
  static inline const std::string FRIEND_LAYER = "Friend";
  static constexpr int ENEMY_LAYER_NUM = 9;
  static constexpr int FRIEND_LAYER_NUM = 10;

  static inline const std::string TITLE_SCENE = "TitleScene";
  static inline const std::string BATTLE_SCENE = "BattleScene";
  static inline const std::string SHOP_SCENE = "ShopScene";
  static inline const std::string END_SCENE = "EndScene";

  static inline const std::string AUDIO_MIXER_BGM_TAG = "BGMVol";
  static inline const std::string AUDIO_MIXER_SE_TAG = "SEVol";
};
