/*
 * Routes sounds to the current scene's hub, which keeps one-shot effects and the single loop on
 * separate sources so that stopping the loop leaves effects alone. awake publishes the hub as the
 * shared instance, and the free functions look it up on every call, so they follow a scene change.
 * The methods do nothing when their source is not set.
 */
#include "flow/SoundManager.h"

#include "flow/RandomChoice.h"

namespace flow {

SoundManager::~SoundManager() {
    // When the next scene's hub has already taken over, clearing the pointer here would silence
    // that scene.
    if (instance == this)
        instance = nullptr;
}

void SoundManager::awake() {
    instance = this;
}

void SoundManager::PlayEffect(const engine::AudioClip* clip) {
    if (engine::AudioSource* source = effectSource.get())
        source->playOneShot(clip);
}

void SoundManager::PlayLoop(const engine::AudioClip* clip) {
    engine::AudioSource* source = loopSource.get();
    if (!source)
        return;
    // The clip goes in first because play takes none and uses the one set on the source.
    source->clip = clip;
    source->play();
}

void SoundManager::StopLoop() {
    engine::AudioSource* source = loopSource.get();
    if (!source)
        return;
    source->stop();
    source->clip = nullptr;
}

void SoundManager::bind(engine::Binder<SoundManager>& b) {
    b.staticInstance("instance", &SoundManager::instance);
    b.field("effectSource", &SoundManager::effectSource);
    b.field("loopSource", &SoundManager::loopSource);
    b.field("buttonClick", &SoundManager::buttonClick);
    b.field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps);
    b.operation("PlayEffect", &SoundManager::PlayEffect);
    b.operation("PlayLoop", &SoundManager::PlayLoop);
    b.operation("StopLoop", &SoundManager::StopLoop);
}

void playEffect(const engine::AudioClip* clip) {
    if (SoundManager* hub = SoundManager::instance)
        hub->PlayEffect(clip);
}

void playRandomEffect(const std::vector<const engine::AudioClip*>& clips) {
    // Drawn before the hub is looked for, so a scene without one keeps the same draws.
    if (const auto* clip = randomElement(clips))
        playEffect(*clip);
}

void playLoop(const engine::AudioClip* clip) {
    if (SoundManager* hub = SoundManager::instance)
        hub->PlayLoop(clip);
}

void stopLoop() {
    if (SoundManager* hub = SoundManager::instance)
        hub->StopLoop();
}

}  // namespace flow
