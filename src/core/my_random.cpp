/*
 * Flips a fair coin by drawing 0 or 1.
 */
#include "core/my_random.h"

#include "engine/random.h"

bool MyRandom::getTrueOrFalse() { return engine::rng::range(0, 2) == 1; }
