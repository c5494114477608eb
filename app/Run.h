// Starts the engine with the options and runs the game until it ends.
#pragma once

#include "app/Options.h"

namespace app {

/// The exit status: 0 after a normal end, 1 when the game cannot start, 2
/// for a scene that does not exist.
int run(const Options& options);

}  // namespace app
