// The behaviour methods that reach the running engine: routines are scheduled
// by the engine's one scheduler.
#include "engine/scene/Behaviour.h"

#include "engine/Engine.h"

namespace engine {

int Behaviour::startRoutine(Routine routine) {
    return Engine::get().routines().start(&object(), std::move(routine));
}

void Behaviour::stopRoutine(int id) {
    Engine::get().routines().stop(id);
}

void Behaviour::stopAllRoutines() {
    Engine::get().routines().stopAll(&object());
}

}  // namespace engine
