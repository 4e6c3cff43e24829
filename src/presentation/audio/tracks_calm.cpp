// Title (calm, hopeful), shop (cosy), game over (sad) and ending (warm).
#include "presentation/audio/scores.h"
#include "presentation/audio/track_builder.h"

namespace sound::scores {

Score title() {
  // The progression closes on C, the dominant of F, so the end asks for the opening chord and the
  // loop sounds natural.
  const char* chords = "F | C | Dm | Bb | F | C | Bb | C | Dm | Am | Bb | F | Gm | C | F | C";
  // The drums build up in stages: shaker from bar 4 for 12 bars, kick from bar 8 for 8, both
  // ending at 16. Each repeat therefore falls back to the quiet opening.
  return TrackBuilder("titleBgm", 92, 4, 16)
      .line(inst::flute(0.24f),
            "C5q F5q. E5e F5q | G5h E5q C5q | D5q. E5e F5q A5q | F5h D5q Bb4q |"
            "C5q F5q. E5e F5q | G5q A5e G5e E5h | F5q. D5e C5q Bb4q | C5h. rq |"
            "A5q. G5e F5q A5q | G5q. F5e E5q C5q | D5q F5q Bb5q A5q | A5h F5h |"
            "G5q. A5e Bb5q G5q | E5q. F5e G5q C5q | F5h. C5q | E5h. rq")
      .chords(inst::bell(0.104f, 0.35f), chords, ChordStyle::Arp8, 65)
      .chords(inst::strings(0.05f, -0.3f), chords, ChordStyle::Pad, 53)
      .bass(inst::bass(0.156f), chords, BassStyle::RootFifth, 36)
      .drums(inst::drum(Drum::Shaker, 0.08f, 0.4f), "..x...x...x...x.", 4, 12)
      .drums(inst::drum(Drum::Kick, 0.195f), "x.......x.......", 8, 8)
      .echo(0.49, 0.3f, 0.18f)
      .build();
}

Score shop() {
  // The same four chords fill bars 1 to 4, 5 to 8 and 13 to 16; only the third group departs from
  // them.
  const char* chords =
      "Bbmaj7 | Gm7 | Cm7 | F7 | Bbmaj7 | Gm7 | Cm7 | F7 |"
      "Ebmaj7 | Dm7 | Cm7 | F7 | Bbmaj7 | Gm7 | Cm7 | F7";
  // The flute's text repeats the bell's bars 5 to 8 and enters at bar 4, counted from 0, an octave
  // lower. A change to those bells bars has to be made in both strings, or the two voices drift
  // apart.
  return TrackBuilder("shopBgm", 100, 4, 16)
      .line(inst::bell(0.26f, 0.1f),
            "D5q F5q A5q. F5e | G5h. F5q | Eb5q G5q Bb5q. G5e | A5h. rq |"
            "D5q F5q A5q. C6e | Bb5q. A5e G5q F5q | Eb5q. D5e C5q Eb5q | F5h. rq |"
            "G5q. Bb5e D6q Bb5q | A5q. F5e D5q F5q | G5q. Eb5e C5q Eb5q | A5q C6q Eb6q C6q |"
            "D6h. C6q | Bb5q. A5e G5q D5q | Eb5q G5q Bb5q A5q | F5h. rq")
      .line(inst::flute(0.1f, -0.2f),
            "D5q F5q A5q. C6e | Bb5q. A5e G5q F5q | Eb5q. D5e C5q Eb5q | F5h. rq", 4, -12)
      .chords(inst::organ(0.045f, -0.35f), chords, ChordStyle::Stabs, 58)
      .bass(inst::bass(0.168f), chords, BassStyle::Walking, 34)
      .drums(inst::drum(Drum::Shaker, 0.09f, 0.3f), "o.x.o.x.o.x.o.x.", 0, 16)
      .drums(inst::drum(Drum::Kick, 0.163f), "x.......x.......", 0, 16)
      .drums(inst::drum(Drum::Clap, 0.08f, -0.2f), "....x.......x...", 8, 8)
      .echo(0.3, 0.25f, 0.12f)
      .build();
}

Score gameOver() {
  // "Dm E" puts two chords into one bar, so nine chords still make eight bars. The melody turns
  // with them: D and F, then E and G#.
  const char* chords = "Am | F | Dm | E | Am | F | Dm E | Am";
  // There are no drums, and as `loop` is left at its default of true, this piece repeats too.
  return TrackBuilder("gameOverBgm", 72, 4, 8)
      .line(inst::flute(0.26f),
            "E5q. D5e C5q B4q | A4h. C5q | D5q. E5e F5q A4q | G#4h. B4q |"
            "C5q. B4e A4q E5q | F5h. E5q | D5q F5q E5q G#4q | A4w")
      .chords(inst::strings(0.07f), chords, ChordStyle::Pad, 52)
      .chords(inst::bell(0.065f, 0.4f), chords, ChordStyle::Broken, 57)
      .bass(inst::bass(0.144f), chords, BassStyle::Whole, 33)
      .echo(0.62, 0.35f, 0.2f)
      .build();
}

Score ending() {
  // Ending on G, the dominant of C, prepares the repeat.
  const char* chords = "C | G | Am | Em | F | C | F | G | Am | Em | F | C | Dm | G | C | G";
  // The bell answers in half notes for four bars from bar 8, beats 32 to 48, written an octave
  // below where it sounds. Kick and shaker both wait until bar 4.
  return TrackBuilder("endingBgm", 88, 4, 16)
      .line(inst::flute(0.24f),
            "E5q. D5e C5q G5q | D5h. B4q | C5q. B4e A4q E5q | B4h. G4q |"
            "A4q. C5e F5q A5q | G5h. E5q | F5q. E5e D5q C5q | D5h. rq |"
            "A5q. G5e E5q C5q | B4q. C5e D5q E5q | F5q. G5e A5q C6q | G5h E5h |"
            "F5q. E5e D5q A5q | G5q. F5e D5q B4q | C5h. E5q | D5h. rq")
      .line(inst::bell(0.13f, 0.3f), "G5h E5h | D5h G5h | E5h C5h | B4h E5h", 8, 12)
      .chords(inst::pluck(0.1f, -0.3f), chords, ChordStyle::Broken, 55)
      .chords(inst::strings(0.05f, 0.2f), chords, ChordStyle::Pad, 52)
      .bass(inst::bass(0.156f), chords, BassStyle::RootFifth, 36)
      .drums(inst::drum(Drum::Kick, 0.163f), "x.......x.......", 4, 12)
      .drums(inst::drum(Drum::Shaker, 0.07f, 0.3f), "..x...x...x...x.", 4, 12)
      .echo(0.51, 0.3f, 0.15f)
      .build();
}

}  // namespace sound::scores
