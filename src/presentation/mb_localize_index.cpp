/*
 * Turns the device language into an index for (Japanese, English) pairs.
 */
#include "engine/device.h"
#include "presentation/mb_localize.h"

int mbLocalize::getLanguageIndex() { return engine::device::isJapanese() ? 0 : 1; }
