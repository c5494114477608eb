// Registers every behaviour class the game and the engine's own test scenes use.
#pragma once

namespace app {
void registerAllBehaviours();
}
