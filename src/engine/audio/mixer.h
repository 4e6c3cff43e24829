// The audio mixer: two groups (music, effects) whose levels are exposed parameters in decibels.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine::audio {

/// The mixer group a player's output goes through.
enum class Group { Music, Effects };

class Mixer {
 public:
  /// At or below this level a group is silent (decibels).
  static constexpr float kSilentDb = -80.f;
  /// The loudest level a parameter accepts (decibels); higher values clamp.
  static constexpr float kMaxDb = 20.f;

  /// Both groups start at `startDb`.
  explicit Mixer(float startDb = 0.f);

  /// Publishes `group`'s level under `name` for setFloat / getFloat.
  void expose(std::string name, Group group);
  /// Sets the exposed parameter `name` to `db` decibels (clamped to kSilentDb..kMaxDb).
  /// Returns false, changing nothing, when no parameter has that name.
  bool setFloat(std::string_view name, float db);
  /// Reads the exposed parameter `name` into `db`; false when no parameter has that name.
  bool getFloat(std::string_view name, float& db) const;

  /// A group's level in decibels.
  float levelDb(Group group) const;
  /// A group's level as a linear factor (0 when silent).
  float gain(Group group) const { return dbToGain(levelDb(group)); }
  /// 10^(dB/20), and exactly 0 at or below kSilentDb.
  static float dbToGain(float db);

 private:
  float levels_[2];
  std::map<std::string, Group, std::less<>> parameters_;
};

}  // namespace engine::audio
