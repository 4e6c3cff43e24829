/*
 * Animates values over time on behalf of game objects. A builder makes a tween and adds it to its
 * owner's manager, whose step() moves each active tween's position forward. gotoPosition() turns
 * that position into a loop and a place within it, and seekLoop() eases the place and applies the
 * value. A sequence replaces seekLoop() to drive child tweens and callbacks along its own
 * timeline, so its children are dropped from the manager and get their time from the sequence
 * alone. Start values are read when a tween first passes its delay, not when it is made.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"

namespace engine {

// ---- easing ---------------------------------------------------------------------------------

namespace {

// Four parabolas joined end to end. The comma shifts t to the centre of its arc before the square
// is taken: t = 0.5 lies in the second arc, becomes about -0.045, and gives 0.0156 + 0.75 = 0.766.
float bounceOut(float t) {
  constexpr float kN = 7.5625f, kD = 2.75f;
  if (t < 1 / kD) return kN * t * t;
  if (t < 2 / kD) return t -= 1.5f / kD, kN * t * t + 0.75f;
  if (t < 2.5f / kD) return t -= 2.25f / kD, kN * t * t + 0.9375f;
  return t -= 2.625f / kD, kN * t * t + 0.984375f;
}

// Triangle blinks: `count` half-blinks between 0 and 1, with `shape` bending time.
float flash(float t, float count, float period, float (*shape)(float)) {
  // The blink count arrives as a float and is rounded, with at least one blink.
  int n = std::max(1, static_cast<int>(std::lround(count)));
  float s = shape(std::clamp(t, 0.f, 1.f)) * static_cast<float>(n);
  // Capped so that t = 1 is the end of the last blink and not the start of another. With count 3
  // and t = 0.5, s is 1.5, k is 1 and the value is 0.5 on the way down.
  int k = std::min(n - 1, static_cast<int>(std::floor(s)));
  float frac = s - static_cast<float>(k);
  float v = (k % 2 == 0) ? frac : 1 - frac;
  // A positive period lets the blinks fade in towards the end value, a negative one out.
  if (period != 0) {
    // Weight of the pull towards the resting value: it grows with t for a positive period and
    // shrinks for a negative one. It uses the plain t, not the shaped one.
    float w = period > 0 ? std::pow(t, period) : std::pow(1 - t, -period);
    // An odd count ends on 1, an even one on 0. With 3 blinks, period 1 and t = 0.5, the value 0.5
    // is pulled halfway to 1 and gives 0.75.
    float target = (n % 2 == 1) ? 1.f : 0.f;
    v = lerp(v, target, std::clamp(w, 0.f, 1.f));
  }
  return v;
}

// These four are both eases in their own right and the time shapes passed to flash().
float identity(float t) { return t; }
float quadIn(float t) { return t * t; }
float quadOut(float t) { return 1 - (1 - t) * (1 - t); }
float quadInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

}  // namespace

// Input is clamped to 0..1 but the result is not: the Back and Elastic curves leave that range, so
// whatever receives it must cope with values outside. `overshoot` is the size of the swing for
// Back and the blink count for the Flash family; `period` matters to the Flash family alone.
float evaluateEase(Ease ease, float t, float overshoot, float period) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return quadIn(t);
    case Ease::OutQuad:
      return quadOut(t);
    case Ease::InOutQuad:
      return quadInOut(t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InBack:
      // Dips below zero first: with overshoot 1.70158, t = 0.5 gives about -0.088.
      return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: {
      // The mirror image of InBack: with the same overshoot, t = 0.5 gives about 1.088 before
      // settling on 1.
      float u = t - 1;
      return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::InOutBack: {
      float s = overshoot * 1.525f;
      // Both halves give exactly 0.5 at t = 0.5, whatever s is, so the curve has no jump in the
      // middle.
      if (t < 0.5f) return (4 * t * t * ((s + 1) * 2 * t - s)) / 2;
      float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::OutElastic: {
      // The formula gives about 1.0005 at t = 1, so the ends are returned as they are to land on
      // the target.
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    case Ease::OutBounce:
      return bounceOut(t);
    case Ease::Flash:
      return flash(t, overshoot, period, identity);
    case Ease::InFlash:
      return flash(t, overshoot, period, quadIn);
    case Ease::OutFlash:
      return flash(t, overshoot, period, quadOut);
    case Ease::InOutFlash:
      return flash(t, overshoot, period, quadInOut);
  }
  // Reached only by a value outside the enumeration, which then eases linearly.
  return t;
}

// ---- tween core -----------------------------------------------------------------------------

Tween::Tween(ObjectRef owner, float duration) : owner_(owner), duration_(std::max(0.f, duration)) {}

// Also resets overshoot and period to the defaults for the ease, so values set by an earlier call
// are lost. A Flash ease gets a single blink, which is one plain rise from 0 to 1.
Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  bool isFlash = ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
                 ease == Ease::InOutFlash;
  overshoot_ = isFlash ? 1.f : 1.70158f;
  period_ = 0;
  return *this;
}

Tween& Tween::setEase(Ease ease, float overshoot, float period) {
  ease_ = ease;
  overshoot_ = overshoot;
  period_ = period;
  return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
  // Zero counts as one loop; a negative count repeats without end.
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return *this;
}

// The delay is waited out once, before the first loop, and not between loops.
Tween& Tween::setDelay(float seconds) {
  delay_ = std::max(0.f, seconds);
  return *this;
}

// Has to be set before the tween begins, since the flag is read there to turn the target into an
// absolute value.
Tween& Tween::setRelative(bool relative) {
  relative_ = relative;
  return *this;
}

// Read by the manager's step. Inside a sequence it has no effect, as the sequence hands its
// children their time.
Tween& Tween::setUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

// One function is kept, so a second call replaces the first. It runs once, after the delay and
// after the start value has been read.
Tween& Tween::onStart(std::function<void()> fn) {
  onStart_ = std::move(fn);
  return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
  onUpdate_ = std::move(fn);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

// With `complete`, jumps to the end first, which applies the final value and runs onComplete. An
// endless tween has no end and simply stops. The killed flag is set last because gotoPosition()
// ignores a killed tween.
void Tween::kill(bool complete) {
  if (killed_ || complete_) return;
  if (complete && owner_ && loops_ > 0) {
    gotoPosition(fullDuration());
  }
  killed_ = true;
}

bool Tween::isActive() const { return !killed_ && !complete_ && static_cast<bool>(owner_); }

// Includes the delay: 0.5 s of delay and 3 loops of 2 s make 6.5. Endless tweens answer -1, which
// callers have to handle.
double Tween::fullDuration() const {
  if (loops_ < 0) return -1;
  return delay_ + static_cast<double>(duration_) * loops_;
}

void Tween::seekLoop(double seconds, bool backwards) {
  // A tween without duration goes straight to its end value.
  float t = duration_ > 0 ? static_cast<float>(seconds / duration_) : 1.f;
  t = std::clamp(t, 0.f, 1.f);
  // Time is flipped before easing, so a backward loop retraces the forward curve instead of easing
  // afresh.
  if (backwards) t = 1 - t;
  apply(evaluateEase(ease_, t, overshoot_, period_));
}

// Moves to an absolute position counted from the start of the delay. With delay 0.5, duration 2
// and 3 loops, position 5 gives local 4.5, loop 2 and 0.5 s into it.
void Tween::gotoPosition(double position) {
  if (killed_ || complete_) return;
  position_ = position;
  // Within the delay only the position is stored; nothing has begun or been applied.
  if (position < delay_) return;
  if (!begun_) {
    begun_ = true;
    // Reading the start value this late lets a tween take over from wherever an earlier one left
    // the object.
    begin();
    if (onStart_) onStart_();
  }
  double local = position - delay_;
  // The small slack keeps rounding in the summed frame times from costing one more frame.
  bool finished = loops_ > 0 && local >= static_cast<double>(duration_) * loops_ - 1e-9;
  int loop;
  double inLoop;
  // Kept apart to avoid dividing by zero: a finite tween finishes at once, an endless one applies
  // its end value on each step.
  if (duration_ <= 0) {
    loop = loops_ > 0 ? loops_ - 1 : 0;
    inLoop = 0;
    finished = loops_ > 0;
  } else if (finished) {
    // Held at the end of the last loop; the division below would give the start of one loop too
    // many.
    loop = loops_ - 1;
    inLoop = duration_;
  } else {
    loop = static_cast<int>(std::floor(local / duration_));
    inLoop = local - loop * static_cast<double>(duration_);
  }
  if (loop != lastLoop_) {
    lastLoop_ = loop;
    onLoopRestart();
  }
  // Odd loops run backwards, so a Yoyo tween with 2 loops ends on its start value.
  bool backwards = loopType_ == LoopType::Yoyo && (loop % 2 == 1);
  seekLoop(duration_ <= 0 ? duration_ : inLoop, backwards);
  if (onUpdate_) onUpdate_();
  if (finished) finish();
}

void Tween::finish() {
  // Set before the callback, so a kill() from inside it does nothing.
  complete_ = true;
  if (onComplete_) {
    // Runs a copy, so the callback may replace onComplete_ without destroying the function being
    // run.
    auto fn = onComplete_;
    fn();
  }
}

// ---- sequence -------------------------------------------------------------------------------

Sequence::Sequence(ObjectRef owner) : Tween(owner, 0) { setEase(Ease::Linear); }

// Adds a child at a fixed time and stretches the sequence to cover it. The flag makes the manager
// let go of the child at its next step, and from then on items_ keeps it alive. The child's length
// is read here, so its delay, duration and loops must be set beforehand. An endless child reports
// -1 and adds no length.
void Sequence::place(const TweenPtr& tween, double at) {
  if (!tween) return;
  tween->inSequence_ = true;
  items_.push_back({tween, at});
  double full = tween->fullDuration();
  end_ = std::max(end_, at + std::max(0.0, full));
  duration_ = static_cast<float>(end_);
}

// Starts the child where the sequence now ends and remembers that time for join(). Appending 2 s
// and then 1 s puts the second at 2; joining 3 s also starts at 2, so the next append starts at 5.
Sequence& Sequence::append(const TweenPtr& tween) {
  lastAppendAt_ = end_;
  place(tween, end_);
  return *this;
}

Sequence& Sequence::join(const TweenPtr& tween) {
  place(tween, lastAppendAt_);
  return *this;
}

// Leaves the join point alone, so a later join() still lines up with the last appended child.
Sequence& Sequence::insert(double atSeconds, const TweenPtr& tween) {
  place(tween, atSeconds);
  return *this;
}

// Placed at the current end without lengthening the sequence.
Sequence& Sequence::appendCallback(std::function<void()> fn) {
  callbacks_.push_back({end_, std::move(fn)});
  return *this;
}

// Moves only the end: a join() after the gap still starts with the last appended child.
Sequence& Sequence::appendInterval(double seconds) {
  end_ += std::max(0.0, seconds);
  duration_ = static_cast<float>(end_);
  return *this;
}

// Lets callbacks fire again and reopens finished children, which gotoPosition() would otherwise
// ignore. begun_ stays set, so children reuse the start values read in the first loop.
void Sequence::onLoopRestart() {
  for (auto& c : callbacks_) c.fired = false;
  for (auto& item : items_) {
    item.tween->complete_ = false;
    item.tween->lastLoop_ = 0;
  }
}

void Sequence::seekLoop(double seconds, bool backwards) {
  double t = backwards ? end_ - seconds : seconds;
  // Walk tweens and callbacks by start time; at equal times a callback comes before the tween
  // that starts there, so it runs after the tween that ended there.
  struct Event {
    double at;
    int kind;  // 0 callback, 1 tween
    size_t index;
  };
  std::vector<Event> events;
  events.reserve(items_.size() + callbacks_.size());
  for (size_t i = 0; i < callbacks_.size(); ++i) events.push_back({callbacks_[i].at, 0, i});
  for (size_t i = 0; i < items_.size(); ++i) events.push_back({items_[i].at, 1, i});
  // The stable sort keeps entries of the same kind and time in the order they were added.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.at < b.at || (a.at == b.at && a.kind < b.kind);
  });
  for (const Event& e : events) {
    if (e.kind == 0) {
      auto& c = callbacks_[e.index];
      // A callback fires once per loop, as soon as the time has reached it, and not while running
      // backwards.
      if (c.fired || backwards || t < c.at) continue;
      // Marked before the call, so a callback that moves the sequence does not run itself again.
      c.fired = true;
      c.fn();
    } else {
      auto& item = items_[e.index];
      double local = t - item.at;
      // A child whose turn has not come is left untouched, or it would read its start value too
      // early. One that has begun is still taken back to its start.
      if (local < 0 && !item.tween->begun_) continue;
      double full = item.tween->fullDuration();
      // A step that jumps past a child still lands it on its end: one placed at 2 and lasting 1 s
      // gets position 1 when t is 5.
      item.tween->gotoPosition(std::clamp(local, 0.0, std::max(0.0, full)));
    }
    // Something just run may have killed the sequence or lost its owner, so the remaining entries
    // are skipped.
    if (!owner() || killed_) return;
  }
}

// ---- manager --------------------------------------------------------------------------------

void TweenManager::add(const TweenPtr& tween) { tweens_.push_back(tween); }

void TweenManager::step(double scaledSeconds, double unscaledSeconds) {
  // The tweens lie wherever they were made: each is asked for a few ahead of its turn, so a
  // large crowd's tweens do not each wait on memory. The list only grows during the step (a
  // tween is dropped below), so a plain pointer stays valid.
  // Three stages: the tween, then its owner's slot, then the owner.
  constexpr size_t kTweenAhead = 16, kSlotAhead = 8, kOwnerAhead = 4;
  // Taken before the loop, so tweens that callbacks add during this step first move in the next
  // one.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
    if (i + kTweenAhead < tweens_.size()) {
      const char* ahead = reinterpret_cast<const char*>(tweens_[i + kTweenAhead].get());
      // Prefetching is only a hint to the processor and changes no result.
      for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line);
    }
    if (i + kSlotAhead < tweens_.size()) tweens_[i + kSlotAhead]->owner_.prefetchSlot();
    if (i + kOwnerAhead < tweens_.size()) tweens_[i + kOwnerAhead]->owner_.prefetchObject();
    Tween* t = tweens_[i].get();
    // Remembers the owner check for the clean-up below; children of a sequence are skipped here
    // because the sequence moves them.
    t->ownerSeenLive_ = !t->inSequence_ && t->isActive();
    if (!t->ownerSeenLive_) continue;
    t->gotoPosition(t->position_ + (t->unscaled_ ? unscaledSeconds : scaledSeconds));
  }
  // Objects are freed only at the end of the frame, so an owner seen live above still is: only
  // the tweens made during the step need their owner looked up again.
  std::erase_if(tweens_, [](const TweenPtr& t) {
    const bool live = t->ownerSeenLive_ || static_cast<bool>(t->owner_);
    t->ownerSeenLive_ = false;
    // Drops only the manager's share: a sequence or a caller that holds the tween keeps it.
    return t->inSequence_ || t->killed_ || t->complete_ || !live;
  });
}

// Killed tweens stay in the list until the next step removes them.
void TweenManager::killAll(ObjectRef owner, bool complete) {
  for (auto& t : tweens_) {
    if (t->owner() == owner) t->kill(complete);
  }
}

// ---- builders -------------------------------------------------------------------------------

namespace {

// Moves a value between two ends through a getter and a setter, so it need not know where the
// value lives.
template <class V>
class ValueTween : public Tween {
 public:
  ValueTween(ObjectRef owner, std::function<V()> get, std::function<void(V)> set, V to, float d)
      : Tween(owner, d), get_(std::move(get)), set_(std::move(set)), to_(to) {}

 protected:
  void begin() override {
    from_ = get_();
    // Turns the offset into an absolute target: from 3 with an offset of 2, the tween runs to 5.
    // begin() runs once, so later loops do not add it again.
    if (relative()) to_ = from_ + to_;
  }
  void apply(float e) override { set_(mix(from_, to_, e)); }
  static V mix(V a, V b, float e) { return lerp(a, b, e); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{};
  V to_;
};

template <>
Color ValueTween<Color>::mix(Color a, Color b, float e) {
  return lerp(a, b, e);
}

template <class V>
TweenPtr make(GameObject& owner, std::function<V()> get, std::function<void(V)> set, V to,
              float duration) {
  // The tween moves only when the manager next steps, which leaves the caller time to chain ease,
  // delay and loops on the result.
  auto t = std::make_shared<ValueTween<V>>(ObjectRef(owner), std::move(get), std::move(set), to,
                                           duration);
  tweensOf(owner).add(t);
  return t;
}

TweenPtr registered(GameObject& owner, TweenPtr t) {
  tweensOf(owner).add(t);
  return t;
}

// Punch: a decaying oscillation around the start; `elasticity` scales the swings back past it.
class PunchTween : public Tween {
 public:
  PunchTween(GameObject& target, Vec3 punch, float d, int vibrato, float elasticity, bool scale)
      : Tween(target, d),
        target_(target),
        punch_(punch),
        vibrato_(std::max(1, vibrato)),
        elasticity_(std::clamp(elasticity, 0.f, 1.f)),
        scale_(scale) {
    setEase(Ease::Linear);
  }

 protected:
  // Read once; each swing is measured from this value, so rounding does not build up.
  void begin() override { start_ = scale_ ? target_->localScale() : target_->localPosition(); }
  void apply(float t) override {
    GameObject* target = target_.get();
    if (!target) return;
    float wave = std::sin(t * kPi * static_cast<float>(vibrato_));
    // The sine makes `vibrato` half swings, every second one negative. Elasticity 0 flattens
    // those, so the object moves only in the punch's direction.
    if (wave < 0) wave *= elasticity_;
    // The swing shrinks in step with time. With vibrato 2 and elasticity 0.5, t = 0.25 gives 0.75
    // of the punch and t = 0.75 gives -0.125 of it.
    Vec3 v = start_ + punch_ * (wave * (1 - t));
    // Also covers an ease that runs past 1, which would otherwise start swinging again.
    if (t >= 1) v = start_;
    if (scale_) {
      target->setLocalScale(v);
    } else {
      target->setLocalPosition(v);
    }
  }

 private:
  ObjectRef target_;
  Vec3 punch_;
  int vibrato_;
  float elasticity_;
  bool scale_;
  Vec3 start_;
};

// Shake: moves between random points around the start, one per vibration, ending on the start.
class ShakeTween : public Tween {
 public:
  ShakeTween(GameObject& target, float d, float strength, int vibrato, float randomness, bool fade)
      : Tween(target, d),
        target_(target),
        strength_(strength),
        vibrato_(std::max(1, vibrato)),
        randomness_(std::clamp(randomness, 0.f, 180.f)),
        fadeOut_(fade) {
    setEase(Ease::Linear);
  }

 protected:
  void begin() override {
    start_ = target_->localPosition();
    // The two extra places are for the zero offsets at the start and the end.
    points_.reserve(static_cast<size_t>(vibrato_) + 2);  // one allocation, not one per doubling
    points_.assign(1, Vec3{});
    Random& random = randomOf(*target_.get());
    float angle = random.looksRangeFloat(0, 360);
    for (int i = 0; i < vibrato_; ++i) {
      // With fading and 4 vibrations, the points lie at 1, 0.75, 0.5 and 0.25 of the strength.
      float k = static_cast<float>(i) / static_cast<float>(vibrato_);
      float amp = strength_ * (fadeOut_ ? 1 - k : 1);
      float r = angle * kPi / 180;
      points_.emplace_back(std::cos(r) * amp, std::sin(r) * amp, 0);
      // Turns to the opposite side, give or take the randomness; at 0 the shake stays on one line.
      angle += 180 + random.looksRangeFloat(-randomness_, randomness_);
    }
    points_.emplace_back();
  }
  void apply(float t) override {
    GameObject* target = target_.get();
    if (!target) return;
    // With 4 vibrations there are 6 points and 5 stretches, so t = 0.5 gives s = 2.5, halfway
    // between points 2 and 3.
    float s = std::clamp(t, 0.f, 1.f) * static_cast<float>(points_.size() - 1);
    // Capped so that t = 1 uses the end of the last stretch and does not read past the array.
    size_t k = std::min(points_.size() - 2, static_cast<size_t>(s));
    Vec3 off = lerp(points_[k], points_[k + 1], s - static_cast<float>(k));
    target->setLocalPosition(start_ + off);
  }

 private:
  ObjectRef target_;
  float strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  Vec3 start_;
  std::vector<Vec3> points_;
};

// Types text out at an even rate, counting visible characters so that markup takes up no time.
class TextTween : public Tween {
 public:
  TextTween(GameObject& owner, std::function<void(const std::string&)> set, std::string text,
            float d)
      : Tween(owner, d),
        set_(std::move(set)),
        text_(std::move(text)),
        length_(visibleLength(text_)) {
    setEase(Ease::Linear);
  }

 protected:
  void apply(float t) override {
    // Rounds down, so a character appears only when its time is up: 10 characters at t = 0.35 show
    // 3. The small addition makes up for float rounding just below a whole number.
    auto n = static_cast<size_t>(
        std::floor(std::clamp(t, 0.f, 1.f) * static_cast<float>(length_) + 1e-4f));
    set_(typedPrefix(text_, n));
  }

 private:
  std::function<void(const std::string&)> set_;
  std::string text_;
  size_t length_;
};

// Byte count of a UTF-8 character from its first byte. Anything that is no valid first byte counts
// as 1, so a scan moves on even through malformed text.
size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

TweenPtr doMove(GameObject& target, Vec3 to, float duration) {
  // The functions hold an ObjectRef and check it on use, because they can outlive the object.
  ObjectRef ref(target);
  return make<Vec3>(
      target, [ref] { return ref ? ref->position() : Vec3{}; },
      [ref](Vec3 v) {
        if (auto* o = ref.get()) o->setPosition(v);
      },
      to, duration);
}

TweenPtr doMoveX(GameObject& target, float x, float duration) {
  ObjectRef ref(target);
  return make<float>(
      target, [ref] { return ref ? ref->position().x : 0.f; },
      [ref](float v) {
        // One look-up per step: a tween's object cannot go while the tween is applied.
        auto* o = ref.get();
        if (!o) return;
        // Reads the whole position afresh and replaces only x, so another tween can move y or z at
        // the same time.
        Vec3 p = o->position();
        p.x = v;
        o->setPosition(p);
      },
      x, duration);
}

TweenPtr doLocalMove(GameObject& target, Vec3 to, float duration) {
  ObjectRef ref(target);
  return make<Vec3>(
      target, [ref] { return ref ? ref->localPosition() : Vec3{}; },
      [ref](Vec3 v) {
        if (auto* o = ref.get()) o->setLocalPosition(v);
      },
      to, duration);
}

TweenPtr doLocalMoveY(GameObject& target, float y, float duration) {
  ObjectRef ref(target);
  return make<float>(
      target, [ref] { return ref ? ref->localPosition().y : 0.f; },
      [ref](float v) {
        auto* o = ref.get();
        if (!o) return;
        Vec3 p = o->localPosition();
        p.y = v;
        o->setLocalPosition(p);
      },
      y, duration);
}

TweenPtr doScale(GameObject& target, Vec3 to, float duration) {
  ObjectRef ref(target);
  return make<Vec3>(
      target,
      [ref] {
        // Falls back to a scale of 1, the neutral value, and not to zero.
        return ref ? ref->localScale() : Vec3{1, 1, 1};
      },
      [ref](Vec3 v) {
        if (auto* o = ref.get()) o->setLocalScale(v);
      },
      to, duration);
}

TweenPtr doScale(GameObject& target, float to, float duration) {
  return doScale(target, Vec3{to, to, to}, duration);
}

TweenPtr doPunchPosition(GameObject& target, Vec3 punch, float duration, int vibrato,
                         float elasticity) {
  return registered(
      target, std::make_shared<PunchTween>(target, punch, duration, vibrato, elasticity, false));
}

TweenPtr doPunchScale(GameObject& target, Vec3 punch, float duration, int vibrato,
                      float elasticity) {
  return registered(
      target, std::make_shared<PunchTween>(target, punch, duration, vibrato, elasticity, true));
}

TweenPtr doShakePosition(GameObject& target, float duration, float strength, int vibrato,
                         float randomness, bool fadeOut) {
  return registered(target, std::make_shared<ShakeTween>(target, duration, strength, vibrato,
                                                         randomness, fadeOut));
}

TweenPtr doFloat(GameObject& owner, std::function<float()> get, std::function<void(float)> set,
                 float to, float duration) {
  return make<float>(owner, std::move(get), std::move(set), to, duration);
}

TweenPtr doColor(GameObject& owner, std::function<Color()> get, std::function<void(Color)> set,
                 Color to, float duration) {
  return make<Color>(owner, std::move(get), std::move(set), to, duration);
}

TweenPtr doFade(GameObject& owner, const std::function<Color()>& get,
                const std::function<void(Color)>& set, float alpha, float duration) {
  auto getAlpha = [get] { return get().a; };
  // Fetches the colour anew on each step and changes only its alpha, so other changes to the
  // colour survive the fade.
  auto setAlpha = [get, set](float a) { set(get().withAlpha(a)); };
  return make<float>(owner, getAlpha, setAlpha, alpha, duration);
}

TweenPtr doText(GameObject& owner, std::function<void(const std::string&)> set, std::string text,
                float duration) {
  return registered(owner,
                    std::make_shared<TextTween>(owner, std::move(set), std::move(text), duration));
}

// Registered while still empty, so it should be filled before the manager's next step: an empty
// sequence has no length and, with a finite loop count, completes at once.
SequencePtr sequence(GameObject& owner) {
  auto s = std::make_shared<Sequence>(ObjectRef(owner));
  tweensOf(owner).add(s);
  return s;
}

// Returns the first `visible` characters with the tags kept, including those after the cut:
// "<b>Hi</b>" with 1 gives "<b>H</b>".
std::string typedPrefix(const std::string& text, size_t visible) {
  std::string out;
  size_t shown = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      // A '<' with no '>' after it is treated as an ordinary character.
      if (close != std::string::npos) {
        // Tags are copied whole so the markup stays balanced wherever typing stops.
        out.append(text, i, close - i + 1);
        i = close + 1;
        continue;
      }
    }
    if (shown == visible) {
      // Goes on to the end of the text to pick up the remaining tags. Stepping by bytes is enough
      // here, since no byte inside a longer UTF-8 character equals '<'.
      ++i;
      continue;
    }
    // Limited to what is left, in case the text ends in the middle of a character.
    size_t n = std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
    out.append(text, i, n);
    i += n;
    ++shown;
  }
  return out;
}

// Has to count as typedPrefix() does, tags and malformed bytes included, or typing would end too
// early or too late.
size_t visibleLength(const std::string& text) {
  size_t count = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    i += utf8Length(static_cast<unsigned char>(text[i]));
    ++count;
  }
  return count;
}

}  // namespace engine
