// The two policies by name: the command line and the simulator choose one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/policy.h"

namespace autoplay {

/// "random", "newcomer" or "greedy", playing runs of `mode`; `seed` drives the policy's own choices
/// (the game's generator is left alone). Null for an unknown name.
std::unique_ptr<Policy> makePolicy(const std::string& name, Mode mode, unsigned seed,
                                   OfferLog offers = {});
/// The names makePolicy knows.
const std::vector<std::string>& policyNames();

}  // namespace autoplay
