// Starts an object's particle effect and/or its sound in the start step, for
// content marked "playOnStart". The start step (not the build) is the moment:
// a copy of a template is placed by its maker before it starts.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class PlayOnStart : public Behaviour {
  public:
    bool particles = false;
    bool audio = false;

    static void bind(Binder<PlayOnStart>& b);
    /// Registers the class once (the loader does this before it builds).
    static void registerClass();
    void start() override;
};

}  // namespace engine
