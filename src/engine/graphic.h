// Anything drawn with a colour: images, sprites, text labels. Renderers and tweens work on
// this base; the concrete kinds add what they draw.
#pragma once

#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }

 private:
  Color color_ = Color::white();
};

/// Fades the graphic's alpha to `alpha` (red, green and blue unchanged).
inline TweenPtr doFade(Graphic& g, float alpha, float duration) {
  Ref<Graphic> ref(&g);
  return doFade(
      g.gameObject(), [ref] { return ref ? ref->color() : Color::clear(); },
      [ref](Color c) {
        if (ref) ref->setColor(c);
      },
      alpha, duration);
}

/// Tints the graphic towards `to`.
inline TweenPtr doColor(Graphic& g, Color to, float duration) {
  Ref<Graphic> ref(&g);
  return doColor(
      g.gameObject(), [ref] { return ref ? ref->color() : Color::clear(); },
      [ref](Color c) {
        if (ref) ref->setColor(c);
      },
      to, duration);
}

}  // namespace engine
