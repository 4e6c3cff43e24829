// Battles of the three areas: lively, each area busier than the one before.
#include "presentation/audio/scores.h"
#include "presentation/audio/track_builder.h"

namespace sound::scores {

namespace {
// Sixteen steps fill a bar of four beats, so four steps make one beat. The kick at steps 0 and 8
// falls on the first and third beats, the snare at steps 4 and 12 on the second and fourth.
constexpr const char* kBackbeatKick = "x.......x.......";
constexpr const char* kBackbeatSnare = "....x.......x...";
}  // namespace

// The melody with its closing rest fills all 64 beats, so lengthening any bar makes build() throw.
// A beat at 132 bpm lasts 60 / 132 = 0.45 s, and the echo of 0.34 s is three quarters of that; a
// new tempo needs a new echo time to stay in step.
Score stage1() {
  // One chord a bar. Pluck, organ and bass all read this string, so a changed chord reaches them
  // together, but the melody has to be matched by hand. The two bars of D at the end lead back to
  // the opening G when the track loops.
  const char* chords = "G | D | Em | C | G | D | C | D | C | D | Bm | Em | C | Am | D | D";
  return TrackBuilder("stage1Bgm", 132, 4, 16)
      .line(inst::pulseLead(0.188f),
            "G5e B5e D6q B5e G5e D5q | F#5e A5e D6q A5q F#5q | G5e F#5e E5q B5q G5q |"
            "E5q G5q C6h | G5e B5e D6q B5e G5e D5q | A5e B5e A5q F#5q D5q |"
            "E5e F#5e G5q A5q E5q | D5h. rq | E6q. D6e C6q G5q | F#5q. G5e A5q D5q |"
            "D6q. B5e F#5q B5q | G5q. F#5e E5h | C6e B5e A5e G5e E5q G5q |"
            "A5e B5e C6e B5e A5q E5q | F#5q A5q D6q C6q | A5q F#5q D5q rq")
      .chords(inst::pluck(0.1f, 0.35f), chords, ChordStyle::Arp8, 59)
      .chords(inst::organ(0.03f, -0.3f), chords, ChordStyle::Stabs, 55, 0)
      .bass(inst::bass(0.18f), chords, BassStyle::Octaves, 31)
      .drums(inst::drum(Drum::Kick, 0.325f), kBackbeatKick, 0, 16)
      .drums(inst::drum(Drum::Snare, 0.3f, 0.1f), kBackbeatSnare, 0, 16)
      .drums(inst::drum(Drum::HiHat, 0.12f, -0.3f), "x.o.x.o.x.o.x.o.", 0, 16)
      .echo(0.34, 0.2f, 0.1f)
      .build();
}

// The sections start at bars 0, 8 and 16, which are beats 0, 24 and 48 of 72. Each phrase must
// therefore stay eight bars long: an overlong A would sound over the next section unnoticed, while
// an overlong B would make build() throw.
Score stage1Part2() {
  // A jig in 3/4: the A phrase twice, then the B phrase.
  const char* a =
      "A5e F#5e D5e F#5e A5q | B5e G5e D5e G5e B5q | C#6e B5e A5e G5e F#5e E5e |"
      "D5q. F#5e A5q | B5e A5e F#5e A5e B5q | D6e B5e G5e B5e D6q | C#6q E6q C#6q |"
      "A5h.";
  const char* b =
      "B5q. A5e G5q | A5q. G5e F#5q | G5e F#5e E5e F#5e G5q | A5h E5q |"
      "B5e C#6e D6q B5q | A5e B5e A5q F#5q | E5q G5q B5q | C#6q A5q E5q";
  const char* chordsA = "D | G | A | D | Bm | G | A | A";
  const char* chordsB = "G | D | Em | A | G | D | Em | A";
  // The builder has a name here because the loop below adds parts to it; every call returns this
  // same object, so a chain can stop and be taken up again.
  TrackBuilder t("stage1BgmPart2", 168, 3, 24);
  // The second A is told apart by a flute doubling it twelve semitones, one octave, lower.
  t.line(inst::pulseLead(0.175f), a, 0)
      .line(inst::pulseLead(0.175f), a, 8)
      .line(inst::flute(0.1f, 0.3f), a, 8, -12)
      .line(inst::pulseLead(0.175f), b, 16);
  for (int bar : {0, 8}) {
    t.chords(inst::pluck(0.1f, -0.35f), chordsA, ChordStyle::Broken, 57, bar)
        .bass(inst::bass(0.18f), chordsA, BassStyle::RootFifth, 33, bar);
  }
  // Six steps over three beats make two to a beat, so these patterns count eighths. The hi-hat
  // waits for bar 8 and then plays 16 bars, up to the end at 24.
  return t.chords(inst::pluck(0.1f, -0.35f), chordsB, ChordStyle::Broken, 57, 16)
      .bass(inst::bass(0.18f), chordsB, BassStyle::RootFifth, 33, 16)
      .drums(inst::drum(Drum::Kick, 0.293f), "x.....", 0, 24)
      .drums(inst::drum(Drum::Snare, 0.18f, 0.1f), "..o.o.", 0, 24)
      .drums(inst::drum(Drum::HiHat, 0.1f, -0.3f), "xoxoxo", 8, 16)
      .echo(0.36, 0.2f, 0.1f)
      .build();
}

Score stage2() {
  // The closing E7 contains G#, the leading note of A minor, and so pulls back to the opening Am
  // at the loop. The melody spells that chord, G#, B and E, before its last rest.
  const char* chords = "Am | F | G | Em | Am | F | G | E7 | F | G | Em | Am | Dm | G | C | E7";
  // Stabs and sixteenth arpeggios share the chords but are panned to opposite sides, which keeps
  // them apart in the same register.
  return TrackBuilder("stage2Bgm", 144, 4, 16)
      .line(inst::pulseLead(0.188f),
            "A5e C6e E6q D6e C6e B5q | C6q. A5e F5q A5q | B5e D6e G6q F6e E6e D6q | E6h B5h |"
            "A5e C6e E6q D6e C6e B5q | C6q A5q F5q A5q | B5q D6q G6q F6q | E6h. G#5q |"
            "A5q. C6e F6q E6q | D6q. B5e G5q B5q | E6e D6e B5e G5e E5q G5q | A5h. C6q |"
            "D6q. F6e A6q F6q | D6q. B5e G5q D6q | E6e D6e C6e B5e C6q E6q | G#5q B5q E6q rq")
      .chords(inst::strings(0.045f, -0.3f), chords, ChordStyle::Stabs, 57)
      .chords(inst::pluck(0.09f, 0.35f), chords, ChordStyle::Arp16, 57)
      .bass(inst::synthBass(0.12f), chords, BassStyle::Eighths, 33)
      .drums(inst::drum(Drum::Kick, 0.325f), "x.......x.x.....", 0, 16)
      .drums(inst::drum(Drum::Snare, 0.3f, 0.1f), kBackbeatSnare, 0, 16)
      .drums(inst::drum(Drum::HiHat, 0.1f, -0.3f), "xoxoxoxoxoxoxoxo", 0, 16)
      .drums(inst::drum(Drum::OpenHat, 0.08f, 0.3f), "x...............", 0, 16)
      .echo(0.31, 0.25f, 0.1f)
      .build();
}

Score stage2Part2() {
  const char* chords = "Dm | Dm | C | C | Bb | Bb | C | A7 | Gm | Dm | Gm | A7 | Bb | C | Dm | A7";
  // Of the kick's five hits, at steps 0, 3, 6, 10 and 13, only the first falls on a beat, so the
  // clap on the backbeat keeps the pulse clear. The echo of 0.43 s is one beat at 138 bpm and
  // repeats the eighth before a rest inside that rest.
  return TrackBuilder("stage2BgmPart2", 138, 4, 16)
      .line(inst::sawLead(0.234f),
            "D5e D5e F5e A5e rq D6q | C6e A5e G5e F5e A5h | C5e C5e E5e G5e rq C6q |"
            "Bb5e G5e F5e E5e G5h | Bb4e Bb4e D5e F5e rq Bb5q | A5e F5e E5e D5e F5h |"
            "E5q G5q C6q E6q | C#6q A5q E5q C#5q | G5q. A5e Bb5q D6q | A5q. G5e F5q D5q |"
            "Bb5e A5e G5e A5e Bb5q D6q | C#6h E6h | F6q. E6e D6q Bb5q | E6q. D6e C6q G5q |"
            "A5e F5e D5e F5e A5q D6q | C#6q E6q A6q rq")
      .chords(inst::organ(0.05f, 0.3f), chords, ChordStyle::Stabs, 57)
      .bass(inst::synthBass(0.132f), chords, BassStyle::Octaves, 33)
      .drums(inst::drum(Drum::Kick, 0.325f), "x..x..x...x..x..", 0, 16)
      .drums(inst::drum(Drum::Clap, 0.22f, -0.1f), kBackbeatSnare, 0, 16)
      .drums(inst::drum(Drum::HiHat, 0.1f, -0.3f), "xoxxxoxxxoxxxoxo", 0, 16)
      .echo(0.43, 0.3f, 0.12f)
      .build();
}

Score stage3() {
  const char* chords =
      "Cm | Ab | Bb | G | Cm | Ab | Fm | G | Ab | Bb | Gm | Cm | Fm | Bb | Eb | G7";
  // Kept in a variable because two voices play it. It has no closing rest: the last G5 ends
  // exactly on beat 64, the limit build() allows.
  const char* melody =
      "G5e G5e C6q Eb6q D6e C6e | Eb6q C6q Ab5h | F5e Bb5e D6q F6q D6q | D6h. B5q |"
      "G5e G5e C6q Eb6q D6e C6e | Eb6q F6q Ab6h | G6q. F6e Eb6q C6q | B5h D6h |"
      "C6q. Eb6e Ab6q G6q | F6q. D6e Bb5q D6q | D6e Eb6e D6e Bb5e G5q Bb5q | C6h. G5q |"
      "Ab5q C6q F6q Ab6q | G6q. F6e D6q Bb5q | Eb6q G6q Bb6q G6q | F6q D6q B5q G5q";
  // The pulse copy, an octave lower and at little more than a third of the lead's gain, adds body
  // without being heard as a second tune. The open hat enters at bar 8 on steps 2, 6, 10 and 14,
  // halfway between the kicks, to lift the second half.
  return TrackBuilder("stage3Bgm", 156, 4, 16)
      .line(inst::sawLead(0.234f, 0.1f), melody)
      .line(inst::pulseLead(0.0875f, -0.3f), melody, 0, -12)
      .chords(inst::strings(0.05f, 0.3f), chords, ChordStyle::Pad, 55)
      .chords(inst::pluck(0.08f, -0.35f), chords, ChordStyle::Arp16, 60)
      .bass(inst::synthBass(0.132f), chords, BassStyle::Eighths, 31)
      .drums(inst::drum(Drum::Kick, 0.325f), "x...x...x...x...", 0, 16)
      .drums(inst::drum(Drum::Snare, 0.3f, 0.1f), "....x.......x..o", 0, 16)
      .drums(inst::drum(Drum::HiHat, 0.1f, -0.3f), "xoxoxoxoxoxoxoxo", 0, 16)
      .drums(inst::drum(Drum::OpenHat, 0.09f, 0.3f), "..x...x...x...x.", 8, 8)
      .echo(0.29, 0.25f, 0.1f)
      .build();
}

}  // namespace sound::scores
