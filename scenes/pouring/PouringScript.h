// The pouring scene: the batter from the mixing bowl goes into the cake tins,
// one tin after the other. A tin slides into place; the child drags the bowl
// onto it; the bowl lifts over the tin, tilts, the batter runs out of the bowl
// into the tin, the bowl tilts back and returns, and the full tin slides away
// to make room for the next. After the last tin the celebration plays and the
// next button comes.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "flow/SceneController.h"

namespace scenes {

class pouringScript : public flow::SceneController {
  public:
    /// The only draggable item; its first child is the batter in the bowl.
    engine::ObjRef bowl;
    /// The tins, filled in list order; each one's first child is its batter.
    /// A filled tin leaves the list.
    std::vector<engine::ObjRef> pan;
    const engine::AudioClip* pouringSound = nullptr;    ///< looped while a tin fills
    engine::Ref<engine::ParticleSystem> pouringEffect;  ///< the stream of batter
    engine::ObjRef indicator;                           ///< points at the tin to pour into

    /// The name the bowl must carry for a drop to count.
    static constexpr const char* kBowlName = "Mixing Bowl (1)";
    /// Where a tin waits to be filled, and where a full one goes.
    static constexpr engine::Vec3 kFillPlace{1.98f, -0.96f, 0};
    static constexpr engine::Vec3 kFullPlace{9.03f, -0.99f, 0};

    void start() override;
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;

    static void bind(engine::Binder<pouringScript>& b);

  private:
    /// The bowl was dropped on the first tin: lift, tilt, pour.
    void pour();
    /// The first tin slides into place; then the bowl may be picked up.
    void bringTin();
    /// The hand on the bowl, the glow on the tin it goes to.
    void showWhatToDo();
    engine::Routine halt();
    engine::Routine next();
    /// The first child's sprite (the batter), or null.
    static engine::GameObject* batterOf(engine::GameObject* holder);

    /// Height share the bowl's batter falls to with the next pour.
    float y = 1;
};

}  // namespace scenes
