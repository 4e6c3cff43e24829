// Lookup names, layers and scene names shared by the whole game.
#pragma once

#include <string>

#include "core/save_data.h"
#include "services/gpgs_ids.h"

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

  // The declared names of the nine reported results.
  static inline const std::string PLAY_COUNT = "PLAY_COUNT";
  static inline const std::string NORMAL_STAGE = "NORMAL_STAGE";
  static inline const std::string NORMAL_SCORE = "NORMAL_SCORE";
  static inline const std::string NORMAL_NO_RUBY_STAGE = "NORMAL_NO_RUBY_STAGE";
  static inline const std::string NORMAL_NO_RUBY_SCORE = "NORMAL_NO_RUBY_SCORE";
  static inline const std::string HARD_STAGE = "HARD_STAGE";
  static inline const std::string HARD_SCORE = "HARD_SCORE";
  static inline const std::string HARD_NO_RUBY_STAGE = "HARD_NO_RUBY_STAGE";
  static inline const std::string HARD_NO_RUBY_SCORE = "HARD_NO_RUBY_SCORE";

  /// The leaderboard of the number of runs played.
  static const std::string& getPlayCountKey() { return GPGSIds::leaderboard_play_count; }
  /// The stage leaderboard of `mode`; a value outside the four modes counts as Normal.
  static const std::string& getStageKey(SaveData::Mode mode) {
    switch (mode) {
      case SaveData::Mode::Hard:
        return GPGSIds::leaderboard_hard_stage;
      case SaveData::Mode::NormalNoPower:
        return GPGSIds::leaderboard_normal_no_ruby_stage;
      case SaveData::Mode::HardNoPower:
        return GPGSIds::leaderboard_hard_no_ruby_stage;
      default:
        return GPGSIds::leaderboard_normal_stage;
    }
  }
  /// The score leaderboard of `mode`; a value outside the four modes counts as Normal.
  static const std::string& getScoreKey(SaveData::Mode mode) {
    switch (mode) {
      case SaveData::Mode::Hard:
        return GPGSIds::leaderboard_hard_score;
      case SaveData::Mode::NormalNoPower:
        return GPGSIds::leaderboard_normal_no_ruby_score;
      case SaveData::Mode::HardNoPower:
        return GPGSIds::leaderboard_hard_no_ruby_score;
      default:
        return GPGSIds::leaderboard_normal_score;
    }
  }
};
