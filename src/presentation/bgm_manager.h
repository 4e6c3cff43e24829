// The background music object: one per scene, the first one survives scene loads and plays on
// unless a scene change faded the music out.
#pragma once

#include "engine/object.h"

class BGMManager : public engine::Behaviour {
 public:
  /// The music object that currently plays; survives scene loads.
  static inline engine::Ref<BGMManager> Instance;
  /// A fade-out has run, so the next scene's music object takes over.
  static inline bool isChangeBgm = false;

  void start() override;
  /// Lowers the volume in ten steps of 0.1 s of game time.
  void fadeOutBgm();
  float volume() const { return volume_; }

 private:
  void volumeDownStep(float step);
  float volume_ = 1;
};
