// Boss battles (tense), the sheep (eerie) and the origin (dramatic).
#include <string>

#include "presentation/audio/scores.h"
#include "presentation/audio/track_builder.h"

namespace sound::scores {

Score boss1() {
  // The B7 chords supply D#, the leading note of E minor, and the melody lands on it in bars 4, 8
  // and 11. Two bars of B7 at the end hold the tension until the loop returns to Em.
  const char* chords = "Em | Em | C | B7 | Em | Em | Am | B7 | C | D | B7 | Em | C | Am | B7 | B7";
  // The toms are fills of one bar each, placed by bar number from 0. In bar 3, steps 12 and 14 are
  // beats 15 and 15.5 of the piece; in bar 15 four hits from beat 62 on drive into the repeat. If
  // the number of bars changes, the second fill must move with the end.
  return TrackBuilder("boss1Bgm", 150, 4, 16)
      .line(inst::sawLead(0.252f),
            "E5h. F#5q | G5h B5h | C6h. B5q | A5h D#5h | E5h. G5q | B5h E6h |"
            "C6q. B5e A5q E5q | D#6h B5h | E6q. D6e C6q G5q | F#6q. E6e D6q A5q |"
            "D#6q F#6q B6q A6q | G6h E6h | G6q. F#6e E6q C6q | E6q. D6e C6q A5q |"
            "B5q C6q D#6q F#6q | B6h. rq")
      .chords(inst::strings(0.05f, -0.3f), chords, ChordStyle::Stabs, 52)
      .chords(inst::strings(0.035f, 0.3f), chords, ChordStyle::Pad, 59)
      .bass(inst::synthBass(0.144f), chords, BassStyle::Octaves, 28)
      .drums(inst::drum(Drum::Kick, 0.325f), "x..x..x.x..x..x.", 0, 16)
      .drums(inst::drum(Drum::Snare, 0.3f, 0.1f), "....x.......x..x", 0, 16)
      .drums(inst::drum(Drum::HiHat, 0.1f, -0.3f), "x.x.x.x.x.x.x.x.", 0, 16)
      .drums(inst::drum(Drum::Tom, 0.24f, 0.3f), "............x.x.", 3, 1, 45)
      .drums(inst::drum(Drum::Tom, 0.24f, -0.3f), "........x.x.x.x.", 15, 1, 43)
      .echo(0.4, 0.3f, 0.1f)
      .build();
}

Score boss2() {
  // Both D7 bars at the end contain F#, which leads back to the opening Gm when the track repeats.
  const char* chords = "Gm | Gm | Eb | D | Gm | Gm | Cm | D7 | Eb | F | D | Gm | Cm | Eb | D7 | D7";
  // The echo of 0.375 s is exactly one beat at 160 bpm. In the first bar the Bb5 starts at beat
  // 1.5 and the rest covers beats 2 to 3, so the echo at 2.5 fills the gap; a different tempo
  // without a new echo time would lose this.
  return TrackBuilder("boss2Bgm", 160, 4, 16)
      .line(inst::sawLead(0.234f),
            "G5q. Bb5e rq D6q | C6e Bb5e A5e Bb5e G5h | Eb6q. D6e rq Bb5q |"
            "A5e Bb5e A5e F#5e D5h | G5q. Bb5e rq D6q | G6e F6e D6e Bb5e G5h |"
            "Eb6q. D6e C6q G5q | F#5h A5h | G6q. F6e Eb6q Bb5q | A5q. C6e F6q A6q |"
            "F#6q. E6e D6q A5q | Bb5h G5h | C6e D6e Eb6e D6e C6q G5q |"
            "Bb5e C6e D6e C6e Bb5q G5q | A5q C6q F#6q A6q | D6h. rq")
      .chords(inst::organ(0.05f, 0.3f), chords, ChordStyle::Stabs, 55)
      .chords(inst::pluck(0.08f, -0.3f), chords, ChordStyle::Arp16, 62)
      .bass(inst::synthBass(0.144f), chords, BassStyle::Eighths, 31)
      .drums(inst::drum(Drum::Kick, 0.325f), "x.x...x.x.x...x.", 0, 16)
      .drums(inst::drum(Drum::Snare, 0.3f, 0.1f), "....x..o....x...", 0, 16)
      .drums(inst::drum(Drum::HiHat, 0.09f, -0.3f), "xoxoxoxoxoxoxoxo", 0, 16)
      .drums(inst::drum(Drum::OpenHat, 0.08f, 0.3f), "x...............", 0, 16)
      .echo(0.375, 0.3f, 0.1f)
      .build();
}

Score boss3() {
  const char* chords =
      "Bm | G | A | F#7 | Bm | G | Em | F#7 | G | A | Bm | Bm | Em | G | F#7 | F#7";
  // These are strings, not plain literals held by pointer, because the two halves are joined with
  // + below. The closing bar sign matters for that join: without it C#6h and D6e would run
  // together into one word.
  const std::string first =
      "B5q F#5q B5q D6q | D6q. C#6e B5q G5q | A5q E5q A5q C#6q | A#5h. F#5q |"
      "B5q D6q F#6q D6q | G6q. F#6e E6q D6q | E6q. D6e B5q G5q | A#5h C#6h |";
  const std::string second =
      "D6e E6e D6e B5e G5q B5q | C#6e D6e C#6e A5e E5q A5q | D6q F#6q B6q A6q | F#6h. rq |"
      "G6q. F#6e E6q B5q | D6q. C#6e B5q G5q | A#5q C#6q E6q F#6q | E6q C#6q A#5q F#5q";
  // The lead plays both halves, 8 + 8 bars. The pulse voice plays only the second, from bar 8
  // (beat 32), an octave lower, so the texture thickens halfway. The joined text is a temporary
  // that lasts until the whole chain has run, and line() parses it at once.
  return TrackBuilder("boss3Bgm", 166, 4, 16)
      .line(inst::sawLead(0.234f, 0.15f), first + second)
      .line(inst::pulseLead(0.075f, -0.3f), second, 8, -12)
      .chords(inst::strings(0.05f, -0.2f), chords, ChordStyle::Pad, 54)
      .chords(inst::organ(0.04f, 0.3f), chords, ChordStyle::Stabs, 59)
      .bass(inst::synthBass(0.144f), chords, BassStyle::Octaves, 35)
      .drums(inst::drum(Drum::Kick, 0.325f), "x.x.x...x.x.x...", 0, 16)
      .drums(inst::drum(Drum::Snare, 0.3f, 0.1f), "....x.......x.xo", 0, 16)
      .drums(inst::drum(Drum::HiHat, 0.1f, -0.3f), "xxxoxxxoxxxoxxxo", 0, 16)
      .drums(inst::drum(Drum::Tom, 0.24f), "x...x...........", 0, 16, 40)
      .echo(0.36, 0.3f, 0.1f)
      .build();
}

Score bossSheep() {
  // A music box out of tune with itself: augmented and diminished chords, a heartbeat.
  const char* chords = "Am | Am | Fmaj7 | Eaug | Dm | Bdim | Fmaj7 | Eaug | Am | Dm | Bdim | E7";
  // The tune follows the odd chords: G# and C over Eaug in bar 4, F and D over Bdim in bar 6. All
  // twelve bars, the final rest included, make the 48 beats of the piece.
  const char* melody =
      "E5q. F5e E5q C5q | A4h. rq | E5q. F5e A5q G#5q | G#5h C6h | F5q. E5e D5q A4q |"
      "F5h D5h | C6q. B5e A5q E5q | G#5w | C6q. B5e C6q E6q | F6h. D6q | D6q. C6e B5q F5q |"
      "G#5h. rq";
  // A changed copy of the flute: slower vibrato than its usual 5.2 Hz, nearly three times the
  // depth of 0.12, and no delay, so each note wavers from its start. Played under the steady bell,
  // it makes the melody sound out of tune.
  Instrument wobble = inst::flute(0.08f, -0.3f);
  wobble.vibratoHz = 3.1f;
  wobble.vibratoDepth = 0.35f;
  wobble.vibratoDelay = 0.f;
  // The bell takes the tune an octave above the flute. The kick's two hits at steps 0 and 2 are
  // half a beat apart, about 0.36 s at 84 bpm, and the silence after them makes the heartbeat.
  return TrackBuilder("bossSheepBgm", 84, 4, 12)
      .line(inst::bell(0.286f, 0.2f), melody, 0, 12)
      .line(wobble, melody)
      .chords(inst::strings(0.06f), chords, ChordStyle::Pad, 50)
      .chords(inst::bell(0.065f, 0.5f), chords, ChordStyle::Arp16, 69)
      .bass(inst::bass(0.156f), chords, BassStyle::Whole, 28)
      .drums(inst::drum(Drum::Kick, 0.227f), "x.x.............", 0, 12)
      .drums(inst::drum(Drum::Shaker, 0.06f, 0.5f), "..........x.....", 0, 12)
      .echo(0.535, 0.45f, 0.3f)
      .build();
}

Score bossOrigin() {
  const char* chords = "Dm | Bb | Gm | A | Dm | F | Eb | A | Bb | C | F | Dm | Gm | Eb | A | A7";
  // Lead and strings share this line, the strings an octave lower. Its last bar, G, E, C# and A,
  // spells the A7 beneath it and leads back to Dm.
  const char* melody =
      "D5q. E5e F5q A5q | Bb5h. A5q | G5q. A5e Bb5q D6q | C#6h. A5q | D6q. C6e A5q F5q |"
      "A5q. G5e F5q C6q | Bb5h G5q Eb6q | C#6h E6h | F6q. D6e Bb5q F5q | E6q. C6e G5q C6q |"
      "A6h F6h | D6h. A5q | Bb5q. A5e G5q D6q | G6q. F6e Eb6q Bb5q | A5q C#6q E6q A6q |"
      "G6q E6q C#6q A5q";
  // The snare stays out for four bars, then plays the remaining 12. A second snare part adds a
  // roll in bar 15 alone: steps 10 to 15 run from beat 62.5 up to the loop point, so it announces
  // the return of the opening.
  return TrackBuilder("bossOriginBgm", 120, 4, 16)
      .line(inst::sawLead(0.252f, 0.1f), melody)
      .line(inst::strings(0.08f, -0.2f), melody, 0, -12)
      .chords(inst::strings(0.06f, 0.3f), chords, ChordStyle::Pad, 50)
      .chords(inst::pluck(0.08f, -0.35f), chords, ChordStyle::Arp16, 62)
      .bass(inst::synthBass(0.144f), chords, BassStyle::Octaves, 26)
      .drums(inst::drum(Drum::Tom, 0.36f), "x.......x.....xx", 0, 16, 38)
      .drums(inst::drum(Drum::Kick, 0.26f), "x.....x.x.......", 0, 16)
      .drums(inst::drum(Drum::Snare, 0.28f, 0.1f), "....x.......x...", 4, 12)
      .drums(inst::drum(Drum::OpenHat, 0.09f, 0.3f), "x...............", 0, 16)
      .drums(inst::drum(Drum::Snare, 0.2f, -0.1f), "..........oooxxx", 15, 1)
      .echo(0.5, 0.3f, 0.14f)
      .build();
}

}  // namespace sound::scores
