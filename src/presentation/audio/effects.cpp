// Short sound effects: each one a few notes of the palette, shaped to be told apart at once.
#include "presentation/audio/effects.h"

#include "presentation/audio/track_builder.h"

namespace sound::effects {

namespace {

using engine::audio::synth::Score;

// Effects sit under the music (which peaks at -3 dBFS); the frequent ones (typing, hits,
// the selection tick) are quieter still. Effects are written at 240 bpm: a quarter is 0.25 s, an
// eighth 0.125 s.
TrackBuilder effect(const char* name, int quarters) {
  return TrackBuilder(name, 240, 1, quarters, false);
}

Instrument chip(Wave wave, float gain, Envelope env, float sweep = 0, float pan = 0) {
  Instrument i;
  i.wave = wave;
  i.env = env;
  i.sweepSemitones = sweep;
  i.gain = gain;
  i.pan = pan;
  return i;
}

Score stairs() {  // stair: four light steps going up
  Instrument step = inst::pluck(0.3f);
  step.decayTime = 0.08f;
  return effect("stairs", 3)
      .line(step, "C5e E5e G5e C6e.")
      .drums(inst::drum(Drum::Tom, 0.22f), "xx", 0, 2, 62)
      .peak(-5)
      .build();
}

Score selectablePanel() {  // a soft glassy tick
  return effect("selectablePanel", 2).line(inst::bell(0.3f), "E6s B6e.").peak(-8).build();
}

Score enemyAppear() {  // a low rising swell: something comes down the field
  Instrument growl = chip(Wave::Saw, 0.3f, {0.06f, 0.2f, 0.6f, 0.15f}, 7);
  growl.cutoffHz = 500;
  growl.filterEnvHz = 1400;
  return effect("enemy_appear", 3)
      .line(growl, "A2h")
      .line(chip(Wave::Square, 0.1f, {0.05f, 0.1f, 0.5f, 0.1f}, 7), "E3h")
      .drums(inst::drum(Drum::Tom, 0.3f), "x...", 0, 1, 40)
      .peak(-6)
      .build();
}

Score getTreasure() {  // sparkling arpeggio up to a held chord
  return effect("treasure_get", 5)
      .line(inst::bell(0.26f, 0.2f), "C6s E6s G6s C7s E7q.")
      .line(inst::pulseLead(0.1f, -0.2f), "C5s E5s G5s C6s E6q.")
      .drums(inst::drum(Drum::OpenHat, 0.1f), "x...", 1, 1)
      .peak(-4)
      .build();
}

Score attack() {  // melee hit: a dry thwack
  return effect("melee_hit", 1)
      .drums(inst::drum(Drum::Snare, 0.5f), "x", 0, 1)
      .drums(inst::drum(Drum::Kick, 0.5f), "x", 0, 1)
      .peak(-8)
      .build();
}

Score death() {  // a unit falls: a falling blip and a puff
  return effect("death", 2)
      .line(chip(Wave::Square, 0.25f, {0.003f, 0.1f, 0.6f, 0.05f}, -19), "C6q.")
      .drums(inst::drum(Drum::Clap, 0.25f), "..x.", 0, 1)
      .peak(-7)
      .build();
}

Score elecCharge() {  // a buzz that climbs
  Instrument buzz = chip(Wave::Saw, 0.22f, {0.1f, 0.2f, 0.8f, 0.1f}, 24);
  buzz.cutoffHz = 900;
  buzz.filterEnvHz = 3000;
  buzz.vibratoHz = 24;
  buzz.vibratoDepth = 0.4f;
  buzz.vibratoDelay = 0;
  return effect("electric_charge", 4)
      .line(buzz, "C3w")
      .line(chip(Wave::Square, 0.06f, {0.2f, 0.2f, 0.7f, 0.1f}, 24), "G4w")
      .peak(-5)
      .build();
}

Score elecBurst() {  // a crackling discharge
  Instrument zap = chip(Wave::Saw, 0.3f, {0.002f, 0.1f, 0.5f, 0.15f}, -24);
  zap.cutoffHz = 1500;
  zap.filterEnvHz = 5000;
  zap.vibratoHz = 40;
  zap.vibratoDepth = 1.0f;
  zap.vibratoDelay = 0;
  return effect("electric_burst", 3)
      .line(zap, "C6h")
      .drums(inst::drum(Drum::OpenHat, 0.4f), "x.x.", 0, 1)
      .drums(inst::drum(Drum::Clap, 0.3f), "x...", 0, 1)
      .drums(inst::drum(Drum::Kick, 0.4f), "x...", 0, 1)
      .peak(-4)
      .build();
}

Score lifeUp() {  // healing: a rising chime
  return effect("life_up", 4)
      .line(inst::bell(0.25f), "C5e E5e G5e C6q.")
      .line(inst::flute(0.12f), "E5e G5e C6e E6q.")
      .peak(-5)
      .build();
}

Score dead() {  // the hero is defeated: a slow sad fall
  Instrument wah = inst::pulseLead(0.2f);
  wah.vibratoDepth = 0.25f;
  wah.vibratoDelay = 0.1f;
  return effect("hero_defeat", 8)
      .line(wah, "G4e F#4e F4e E4h.")
      .line(inst::strings(0.08f), "C4w D#4w")
      .peak(-4)
      .build();
}

Score appear() {  // cards placed on the field: a quick pop
  return effect("card_place", 1)
      .line(chip(Wave::Sine, 0.4f, {0.002f, 0.05f, 0.4f, 0.04f}, 12), "G4s")
      .line(inst::pluck(0.15f), "D6s")
      .drums(inst::drum(Drum::Shaker, 0.2f), "x", 0, 1)
      .peak(-6)
      .build();
}

Score magic() {  // a spell lands: shimmer falling onto the spot
  return effect("magic_land", 4)
      .line(inst::bell(0.2f, 0.3f), "G6s E6s C6s G5s")
      .line(inst::bell(0.15f, -0.3f), "D7s B6s G6s D6s")
      .drums(inst::drum(Drum::OpenHat, 0.25f), "...x", 0, 1)
      .drums(inst::drum(Drum::Tom, 0.25f), "...x", 0, 1, 48)
      .peak(-5)
      .build();
}

Score bulletHit() {  // a shot strikes
  return effect("bullet_hit", 1)
      .drums(inst::drum(Drum::Tom, 0.45f), "x", 0, 1, 70)
      .drums(inst::drum(Drum::HiHat, 0.3f), "x", 0, 1)
      .peak(-9)
      .build();
}

Score typing() {  // one typed character: a 60 ms tick, since one plays for nearly every frame
  return TrackBuilder("typing", 960, 1, 1, false)
      .line(chip(Wave::Square, 0.3f, {0.002f, 0.02f, 0.4f, 0.02f}), "A5q")
      .peak(-14)
      .build();
}

Score buy() {  // coins: ka-ching
  Instrument coin = chip(Wave::Square, 0.22f, {0.002f, 0.05f, 0.6f, 0.1f});
  coin.decayTime = 0.25f;
  return effect("buy", 2).line(coin, "B5s E6e.").peak(-5).build();
}

Score upGrade() {  // power rising
  return effect("upgrade", 4)
      .line(inst::pulseLead(0.2f), "C5s E5s G5s C6s E6s G6q")
      .line(inst::bell(0.12f), "rs rs rs rs rs G6q")
      .peak(-5)
      .build();
}

Score deleteCard() {  // a card torn away: a falling swish
  Instrument swish = chip(Wave::Noise, 0.3f, {0.02f, 0.2f, 0.4f, 0.1f});
  swish.cutoffHz = 2500;
  swish.filterEnvHz = 3000;
  return effect("delete", 3)
      .line(swish, "C4q.")
      .line(chip(Wave::Triangle, 0.25f, {0.005f, 0.1f, 0.6f, 0.05f}, -12), "E5q.")
      .peak(-6)
      .build();
}

Score getRuby() {  // a gem: bright and glittering
  return effect("ruby_get", 6)
      .line(inst::bell(0.25f, 0.2f), "E6s G#6s B6s E7e. rs B6s E7q")
      .line(inst::bell(0.1f, -0.3f), "rs rs rs rs rs B7s B7q")
      .echo(0.12, 0.3f, 0.25f)
      .peak(-4)
      .build();
}

Score heartbeat() {  // low HP: a soft double thump, lub-dub
  return effect("heartbeat", 4)
      .drums(inst::drum(Drum::Kick, 0.55f), "x", 0, 1, 38)
      .drums(inst::drum(Drum::Kick, 0.4f), "..x.", 0, 1, 36)
      .drums(inst::drum(Drum::Tom, 0.2f), "x", 0, 1, 30)
      .peak(-9)
      .build();
}

Score goodHit() {  // a back attack or a shot at a flyer: a bright pop over the hit
  return effect("good_hit", 2)
      .line(chip(Wave::Square, 0.22f, {0.002f, 0.06f, 0.4f, 0.05f}, 12), "G5s C6e.")
      .drums(inst::drum(Drum::Clap, 0.3f), "x", 0, 1)
      .peak(-7)
      .build();
}

Score bossDefeated() {  // the boss falls: a heavy crash, a long falling growl, a bright stab
  Instrument fall = chip(Wave::Saw, 0.32f, {0.005f, 0.35f, 0.55f, 0.25f}, -24);
  fall.cutoffHz = 900;
  fall.filterEnvHz = 1800;
  return effect("boss_defeated", 5)
      .line(fall, "E3h.")
      .line(chip(Wave::Square, 0.14f, {0.004f, 0.2f, 0.5f, 0.2f}, -24), "B3h.")
      .line(inst::bell(0.24f), "rh. E6e G#6e")
      .drums(inst::drum(Drum::Kick, 0.6f), "x.x.", 0, 1, 34)
      .drums(inst::drum(Drum::OpenHat, 0.3f), "x", 0, 1)
      .peak(-5)
      .build();
}

}  // namespace

const std::vector<Effect>& all() {
  static const std::vector<Effect> kEffects = {
      {"stairs", "stairs to the next stage", stairs},
      {"selectablePanel", "a panel is selected", selectablePanel},
      {"enemy_appear", "an enemy enters the field", enemyAppear},
      {"treasure_get", "the treasure box pays out", getTreasure},
      {"melee_hit", "melee hit", attack},
      {"death", "a unit falls", death},
      {"electric_charge", "electric charge", elecCharge},
      {"electric_burst", "electric burst", elecBurst},
      {"life_up", "healing", lifeUp},
      {"hero_defeat", "the hero is defeated", dead},
      {"card_place", "cards placed on the field", appear},
      {"magic_land", "a spell lands", magic},
      {"bullet_hit", "a shot strikes", bulletHit},
      {"typing", "a typed character", typing},
      {"buy", "a purchase", buy},
      {"upgrade", "a card upgrade", upGrade},
      {"delete", "a card deleted", deleteCard},
      {"ruby_get", "rubies paid", getRuby},
      {"heartbeat", "the hero's HP is low", heartbeat},
      {"good_hit", "a back attack or a shot at a flyer", goodHit},
      {"boss_defeated", "the last boss of a battle falls", bossDefeated},
  };
  return kEffects;
}

}  // namespace sound::effects
