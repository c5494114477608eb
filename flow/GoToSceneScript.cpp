#include "flow/GoToSceneScript.h"

#include "flow/RandomChoice.h"
#include "flow/SoundManager.h"

namespace flow {

void GoToSceneScript::playSound() {
    // Empty lists are skipped rather than trusted: the same press usually
    // also leads on to the next scene, and that must never be lost.
    if (auto* clip = randomElement(audioClipList); clip && SoundManager::instance)
        SoundManager::instance->PlayEffect(*clip);
    if (auto* effect = randomElement(effectPS); effect && effect->get())
        effect->get()->play();
    startRoutine(playCheerSound());
}

void GoToSceneScript::cheerSound() {
    if (auto* clip = randomElement(cheerUpSounds); clip && SoundManager::instance)
        SoundManager::instance->PlayEffect(*clip);
}

engine::Routine GoToSceneScript::playCheerSound() {
    co_await engine::wait(0.5f);
    cheerSound();
}

void GoToSceneScript::bind(engine::Binder<GoToSceneScript>& b) {
    b.field("audioClipList", &GoToSceneScript::audioClipList);
    b.field("cheerUpSounds", &GoToSceneScript::cheerUpSounds);
    b.field("effectPS", &GoToSceneScript::effectPS);
    b.operation("playSound", &GoToSceneScript::playSound);
    b.operation("cheerSound", &GoToSceneScript::cheerSound);
}

}  // namespace flow
