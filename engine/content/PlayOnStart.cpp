/*
 * Plays an object's particle effect and sound once it starts, each behind its own flag and skipped
 * when the object lacks that component.
 */
#include "engine/content/PlayOnStart.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void PlayOnStart::bind(Binder<PlayOnStart>& b) {
    b.field("particles", &PlayOnStart::particles);
    b.field("audio", &PlayOnStart::audio);
}

void PlayOnStart::registerClass() {
    // Asking find first lets each new SceneBuilder call this again.
    if (!BehaviourRegistry::instance().find("PlayOnStart"))
        BehaviourRegistry::instance().add<PlayOnStart>("PlayOnStart");
}

void PlayOnStart::start() {
    if (particles)
        if (auto* p = object().get<ParticleSystem>())
            p->play();
    if (audio)
        if (auto* a = object().get<AudioSource>())
            a->play();
}

}  // namespace engine
