#pragma once

#include <vector>

#include "bench/peers/Report.h"

// This player's targets, each per round against the same round's figure it is held to, then the
// median of the rounds and whether that meets the limit.
void PrintTargets(const std::vector<PlayerRounds>& players);
