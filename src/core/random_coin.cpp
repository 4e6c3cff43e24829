/*
 * Each flip takes exactly one draw from the caller's generator.
 */
#include "core/random_coin.h"

#include "engine/random.h"

bool RandomCoin::getTrueOrFalse(engine::Random& random) { return random.range(0, 2) == 1; }
