// Registers the behaviour classes: the shipped game's, and the developer
// behaviours of the engine's own test scenes on top for tests and `--scene`.
#pragma once

namespace app {
/// Flow, front end and scenes: what the shipped game's scenes use.
void registerGameBehaviours();
/// The game's and the engine's developer behaviours.
void registerAllBehaviours();
}  // namespace app
