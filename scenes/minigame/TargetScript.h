// The moving cake target: a projectile that meets it scores a hit. The splat
// shows for a second while the target stands still, the score bar fills by a
// quarter, and the projectile goes back to the pile; a full bar ends the
// scene with the celebration and the next button.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Animator.h"
#include "flow/RunState.h"
#include "flow/SceneController.h"

namespace scenes {

class TargetScript : public flow::SceneController {
  public:
    std::vector<engine::ObjRef> throwObjects;    ///< the projectiles
    std::vector<engine::Vec3> startingPosition;  ///< their places in the pile, filled at start
    engine::ObjRef splatImage;                   ///< shown on the target for a second after a hit
    const engine::AudioClip* splatSound = nullptr;
    engine::ObjRef barFillImage;  ///< the score bar's fill
    int index = 0;                ///< list index of the projectile that hit last

    /// The score bar, 0 to 1: +0.25 a hit, -0.25 a miss while above 0.
    static inline float& score = flow::runState().miniGameScore;
    /// What one hit or miss is worth.
    static constexpr float kStep = 0.25f;
    /// Seconds the score bar takes to show a new score.
    static constexpr float kFillSeconds = 0.5f;

    void start() override;
    void update() override {}  // the target reads no pointer
    void onContactBegin(engine::GameObject& other) override;

    static void bind(engine::Binder<TargetScript>& b);

  private:
    engine::Routine halt();
    void setMoving(bool on);
};

/// The score bar's fill tweens to the score.
void showScore(const engine::ObjRef& barFillImage, float score);

}  // namespace scenes
