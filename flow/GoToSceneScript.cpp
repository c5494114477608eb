/*
 * Plays a celebration in two parts: a clip and a particle effect at once, then a cheer from a
 * routine that runs on the calling behaviour.
 */
#include "flow/GoToSceneScript.h"

#include "flow/RandomChoice.h"
#include "flow/SoundManager.h"

namespace flow {
namespace {

// The list is taken by value, so the routine keeps its own copy through the wait, whatever happens
// to the caller's list.
engine::Routine cheerLater(std::vector<const engine::AudioClip*> cheers) {
    co_await engine::wait(0.5f);
    playRandomEffect(cheers);
}

}  // namespace

void celebrate(engine::Behaviour& owner, const std::vector<const engine::AudioClip*>& clips,
               const std::vector<engine::Ref<engine::ParticleSystem>>& effects,
               const std::vector<const engine::AudioClip*>& cheers) {
    playRandomEffect(clips);
    // Two cases play nothing here: an empty list gives null, and a chosen entry may name no
    // effect.
    if (auto* effect = randomElement(effects); effect && effect->get())
        effect->get()->play();
    owner.startRoutine(cheerLater(cheers));
}

void GoToSceneScript::playSound() {
    celebrate(*this, audioClipList, effectPS, cheerUpSounds);
}

void GoToSceneScript::cheerSound() {
    playRandomEffect(cheerUpSounds);
}

void GoToSceneScript::bind(engine::Binder<GoToSceneScript>& b) {
    b.field("audioClipList", &GoToSceneScript::audioClipList);
    b.field("cheerUpSounds", &GoToSceneScript::cheerUpSounds);
    b.field("effectPS", &GoToSceneScript::effectPS);
    b.operation("playSound", &GoToSceneScript::playSound);
    b.operation("cheerSound", &GoToSceneScript::cheerSound);
}

}  // namespace flow
