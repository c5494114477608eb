// The behaviour methods that reach the running engine: routines are scheduled
// by the engine's one scheduler.
#include "engine/scene/Behaviour.h"

#include "engine/Engine.h"

namespace engine {

Behaviour::~Behaviour() {
    if (startedRoutines_ && Engine::exists())
        Engine::get().routines().stopStartedBy(this);
}

int Behaviour::startRoutine(Routine routine) {
    startedRoutines_ = true;
    return Engine::get().routines().start(&object(), std::move(routine), this);
}

void Behaviour::stopRoutine(int id) {
    Engine::get().routines().stop(id);
}

void Behaviour::stopAllRoutines() {
    Engine::get().routines().stopAll(&object());
}

}  // namespace engine
