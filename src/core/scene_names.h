// The names the game's scenes are registered and loaded under.
#pragma once

#include <string>

namespace scene_names {

inline const std::string kTitleScene = "TitleScene";
inline const std::string kBattleScene = "BattleScene";
inline const std::string kShopScene = "ShopScene";
inline const std::string kEndScene = "EndScene";

}  // namespace scene_names
