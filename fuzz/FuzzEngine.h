// One headless engine for a fuzz target's whole run, with the game's
// behaviours registered, so every input meets the same game the player's
// files meet.
#pragma once

#include "engine/Engine.h"

namespace fuzz {

/// The engine, made and initialised on first use; aborts when it cannot start.
engine::Engine& sharedEngine();

}  // namespace fuzz
