// The shaping scene's small sounds around the controller's own: a whoosh when
// a tin, the knife, the bowl or the doll starts to slide by itself (in, out,
// or back to where it was picked up), and a soft pop when the knife takes
// cream from the bowl. It only listens to the scene, never changes it.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "scenes/shaping/CakeShapingScript.h"

namespace scenes {

class ShapingSounds : public engine::Behaviour {
  public:
    engine::Ref<CakeShapingScript> shaping;
    std::vector<engine::ObjRef> sliders;  ///< objects whose slides are heard
    engine::ObjRef cream;                 ///< the cream in the bowl
    const engine::AudioClip* slideSound = nullptr;
    const engine::AudioClip* scoopSound = nullptr;

    void start() override;
    void update() override;

    static void bind(engine::Binder<ShapingSounds>& b);

  private:
    struct Track {
        engine::Vec3 last;
        bool moving = false;
    };
    std::vector<Track> tracks_;
    float creamHeight_ = 0;
    bool creamSinking_ = false;
};

}  // namespace scenes
