// Victory fanfares: played once, never looped.
#include "presentation/audio/scores.h"
#include "presentation/audio/track_builder.h"

namespace sound::scores {

// Four bars of four quarters at 150 bpm, 0.4 s a quarter, so 6.4 s as written. Drum bars count
// from 0: the snare opens bar 0, the kick pulse fills bars 1 and 2, and bar 3 has a single hit
// under the held last chord.
Score fanfare1() {
  return TrackBuilder("fanfare1", 150, 4, 4, false)
      .line(inst::pulseLead(0.213f, 0.1f),
            "G4t G4t G4t C5q. G4e C5q E5q | G5h E5q. C5e | D5q F5q E5q D5q | C5w")
      .line(inst::sawLead(0.18f, -0.2f),
            "E4t E4t E4t E4q. E4e E4q G4q | C5h G4q. E4e | B4q D5q C5q B4q | G4w")
      .chords(inst::strings(0.06f), "C | C | G | C", ChordStyle::Pad, 48)
      .bass(inst::bass(0.18f), "C | C | G | C", BassStyle::Quarters, 36)
      .drums(inst::drum(Drum::Snare, 0.25f), "oooo............", 0, 1)
      .drums(inst::drum(Drum::Kick, 0.293f), "x...x...x...x...", 1, 2)
      .drums(inst::drum(Drum::OpenHat, 0.14f, 0.3f), "x...............", 3, 1)
      .drums(inst::drum(Drum::Kick, 0.325f), "x...............", 3, 1)
      .build();
}

// Pad, arpeggio and bass read the same chord string, one chord for each of the six bars, so a
// change of harmony reaches all three; the two leads are written out and must be changed by hand.
// The beat covers bars 1 to 4, leaving bar 5 for the closing hit.
Score fanfare2() {
  const char* chords = "D | D | G | D | A | D";
  return TrackBuilder("fanfare2", 132, 4, 6, false)
      .line(inst::pulseLead(0.213f, 0.1f),
            "A4t A4t A4t D5q. A4e D5q F#5q | A5h F#5q. D5e | G5q B5q A5q G5q |"
            "F#5q. E5e D5q F#5q | E5q. F#5e G5q E5q | D5w")
      .line(inst::sawLead(0.18f, -0.2f),
            "F#4t F#4t F#4t F#4q. F#4e F#4q A4q | D5h A4q. F#4e | B4q D5q C#5q B4q |"
            "A4q. G4e F#4q A4q | C#5q. D5e E5q C#5q | A4w")
      .chords(inst::strings(0.06f), chords, ChordStyle::Pad, 50)
      .chords(inst::bell(0.091f, 0.4f), chords, ChordStyle::Arp8, 62)
      .bass(inst::bass(0.18f), chords, BassStyle::RootFifth, 38)
      .drums(inst::drum(Drum::Snare, 0.25f), "oooo............", 0, 1)
      .drums(inst::drum(Drum::Kick, 0.293f), "x...x...x...x...", 1, 4)
      .drums(inst::drum(Drum::Snare, 0.2f), "....x.......x...", 1, 4)
      .drums(inst::drum(Drum::OpenHat, 0.14f, 0.3f), "x...............", 5, 1)
      .drums(inst::drum(Drum::Kick, 0.325f), "x...............", 5, 1)
      .echo(0.45, 0.25f, 0.1f)
      .build();
}

}  // namespace sound::scores
