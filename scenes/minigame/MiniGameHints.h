// The mini game's hints for a child who cannot read: after a short idle a
// hand glides from a projectile in the basket to the slingshot's cradle
// (which glows), and once a projectile is loaded it shows the pull back.
// A hit also throws a few stars around the target.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace scenes {

class MiniGameScript;
class sling;

class MiniGameHints : public engine::Behaviour {
  public:
    engine::ObjRef game;      ///< the object carrying MiniGameScript
    engine::ObjRef hand;      ///< points up; its fingertip is `fingertip` above its centre
    engine::ObjRef ring;      ///< the glow around the cradle
    engine::ObjRef hitStars;  ///< stars thrown at the target on a hit
    engine::ObjRef target;
    float idleSeconds = 2.5f;   ///< quiet time before a hint shows
    float glideSeconds = 1.3f;  ///< one glide of the hand
    engine::Vec3 fingertip{-0.09f, 0.54f, 0};
    /// Where the hand shows the pull to, from the hook.
    engine::Vec3 pullBack{-1.4f, -1.0f, 0};

    void update() override;

    static void bind(engine::Binder<MiniGameHints>& b);

  private:
    enum class Step { None, Choose, Pull };
    Step stepNow(const MiniGameScript& g, engine::GameObject*& from, engine::Vec3& to) const;
    void showHand(engine::Vec3 from, engine::Vec3 to);
    void starsOnHit();

    Step shown = Step::None;
    float idle = 0;
    float lastScore = 0;
};

}  // namespace scenes
