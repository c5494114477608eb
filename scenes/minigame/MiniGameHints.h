// When the mini game's hints show, for a child who cannot read: after a short
// idle the scene's hints (flow::Hints) put the hand on a projectile in the
// basket and the glow on the slingshot's cradle; once a projectile is loaded
// a second hand glides from it backwards to show the pull; when the bar is
// full the arrow points at the next button. A hit also throws a few stars
// around the target; a miss leaves a soft puff where the shot landed, and a
// projectile settling into the slingshot makes a little pop.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "flow/Hints.h"

namespace scenes {

class MiniGameScript;

class MiniGameHints : public engine::Behaviour {
  public:
    engine::ObjRef game;             ///< the object carrying MiniGameScript
    engine::Ref<flow::Hints> hints;  ///< the scene's hand, glow and next-button arrow
    engine::ObjRef pullHand;         ///< points up; glides to show the pull
    engine::ObjRef hitStars;         ///< stars thrown at the target on a hit
    engine::ObjRef target;
    engine::ObjRef missPuff;  ///< a puff where a missed shot landed
    const engine::AudioClip* missSound = nullptr;
    const engine::AudioClip* loadSound = nullptr;  ///< a projectile is in the slingshot
    float idleSeconds = 2.5f;                      ///< quiet time before a hint shows
    float glideSeconds = 1.3f;                     ///< one glide of the pull hand
    /// The pull hand's fingertip, from its centre.
    engine::Vec3 fingertip{-0.09f, 0.54f, 0};
    /// Where the pull hand shows the pull to, from the hook.
    engine::Vec3 pullBack{-1.4f, -1.0f, 0};

    void update() override;

    static void bind(engine::Binder<MiniGameHints>& b);

  private:
    enum class Step { None, Choose, Pull, Done };
    Step stepNow(const MiniGameScript& g, engine::GameObject*& from, engine::Vec3& to) const;
    void showStep(Step step, engine::GameObject* from, engine::Vec3 to);
    void glide(engine::Vec3 from, engine::Vec3 to);
    /// Stars on a hit, a puff on a miss.
    void landings(const MiniGameScript* g);

    Step shown = Step::None;
    float idle = 0;
    float lastScore = 0;
    engine::ObjRef flying;  ///< the shot in the air, if any
    bool wasLoaded = false;
    engine::Vec3 flyingAt;  ///< where it was last seen
};

}  // namespace scenes
