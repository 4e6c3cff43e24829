/*
 * Picking up a treasure passes its id to the current run.
 */
#include "core/global_parameter.h"
#include "core/treasure.h"

void Treasure::addPlayerTreasure(TreasureId id) { GlobalParameter::run().addTreasure(id); }
