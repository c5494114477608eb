// The screen fader of the current scene: a picture drawn over the whole
// screen, UI included, whose opacity moves towards transparent as a scene
// begins and towards opaque when it is about to be left. Every scene carries
// one (the loading scene too); the newest takes over `instance` when it is
// created with its scene, so each scene starts fully covered.
#pragma once

#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace flow {

class ScreenFader : public engine::Behaviour {
  public:
    /// The fader of the current scene (null once it is gone).
    static inline ScreenFader* instance = nullptr;

    const engine::Sprite* FadingTexture = nullptr;  ///< its colours are the fade colour
    float FadingSpeed = 0.8f;                       ///< opacity change per game second
    float a = 1.0f;                                 ///< 0 transparent .. 1 opaque
    int Depth = -1000;                              ///< overlay order; lower is in front
    int FadingDirection = -1;                       ///< -1 towards transparent, 1 towards opaque

    ~ScreenFader() override;
    void awake() override;
    /// Sets the fade direction; 1 starts fading to opaque before the scene is left.
    void sceneLoaded(int direction);

    /// Steps the opacity by game time and draws the picture, every pass (also at 0).
    void onOverlay() override;

    static void bind(engine::Binder<ScreenFader>& b);
};

}  // namespace flow
