/*
 * Hides the object at start when enableOnJp and the language disagree.
 */
#include "presentation/localize_active.h"

void localizeActive::start() {
  if ((language_ == Language::Japanese) != enableOnJp) gameObject().setActive(false);
}
