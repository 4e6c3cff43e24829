/*
 * Flips a fair coin on the process-wide generator.
 */
#include "core/random_coin.h"

#include "engine/random.h"

bool RandomCoin::getTrueOrFalse() { return engine::rng::range(0, 2) == 1; }
