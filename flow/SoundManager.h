// The sound hub of the current scene: short effects on one source, one
// looping sound on another, and the clips every scene shares (the click and
// the cheers). Every scene that plays sounds carries its own hub; the newest
// one takes over `instance` when it is created with its scene.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace flow {

class SoundManager : public engine::Behaviour {
  public:
    /// The hub of the current scene (null once it is gone).
    static inline SoundManager* instance = nullptr;

    engine::Ref<engine::AudioSource> effectSource;  ///< one-shots; several may sound at once
    engine::Ref<engine::AudioSource> loopSource;    ///< the one looping sound
    const engine::AudioClip* buttonClick = nullptr;
    std::vector<const engine::AudioClip*> arrayOfCheerUps;

    ~SoundManager() override;
    void awake() override;

    /// Plays `clip` once, on top of whatever the effect source plays.
    void PlayEffect(const engine::AudioClip* clip);
    /// Makes `clip` the loop and starts it from its beginning (the same clip restarts).
    void PlayLoop(const engine::AudioClip* clip);
    /// Stops the loop and clears its clip; harmless when nothing plays.
    void StopLoop();

    static void bind(engine::Binder<SoundManager>& b);
};

// Through the current scene's hub, for code that plays whatever hub there is;
// each does nothing while there is none.
/// Plays `clip` once on the hub's effect source.
void playEffect(const engine::AudioClip* clip);
/// Plays one uniformly random clip of the list once; nothing for an empty list.
void playRandomEffect(const std::vector<const engine::AudioClip*>& clips);
/// Makes `clip` the hub's loop and starts it.
void playLoop(const engine::AudioClip* clip);
/// Stops the hub's loop.
void stopLoop();

}  // namespace flow
