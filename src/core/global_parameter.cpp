/*
 * Holds the single shared run and carries its two flags to and from SaveData when suspending and
 * resuming.
 */
#include "core/global_parameter.h"

#include "core/treasure.h"

RunState& GlobalParameter::run() {
  static RunState state;
  return state;
}

void GlobalParameter::resteAll(Mode mode) { run().startNew(mode, SaveData()); }

void GlobalParameter::deploySuspendData(const SuspensionData& s) {
  run().resume(s, SaveData::getIsContinue(), SaveData::getIsSumoguri());
}

SuspensionData GlobalParameter::convertSuspendData() {
  SaveData::setIsContinue(run().continued());
  SaveData::setIsSumoguri(run().boughtNothing());
  return run().suspension();
}

// Assigns into the existing object, so references bound to its fields stay valid.
void GlobalParameter::resetToProcessStart() { run() = RunState(); }
