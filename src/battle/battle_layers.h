// The physics layers of the battle: the enemies' and the friends' bodies, by name and number.
#pragma once

#include <string>

namespace battle_layers {

inline const std::string kEnemyLayer = "Enemy";
inline const std::string kFriendLayer = "Friend";
inline constexpr int kEnemyLayerNum = 9;
inline constexpr int kFriendLayerNum = 10;

}  // namespace battle_layers
