// The mixer: dropped on the bowl it lowers its whisk into it; held and pushed
// to and fro it mixes, the lumpy contents flattening as the smooth batter
// rises. Mixed, it lifts out and leaves, and the celebration plays.
#include "engine/tween/Tween.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"
#include "scenes/mixing/MixingScript.h"

namespace scenes {

using engine::Vec3;
namespace tween = engine::tween;
namespace {

constexpr Vec3 kMixerInBowl{0.55f, 0.76f, 0};
constexpr Vec3 kMixerLifted{0.55f, 2.28f, 0};
constexpr Vec3 kMixerAway{9.41f, 0.89f, 0};
constexpr float kMixStep = 0.01f;

}  // namespace

void MixingScript::mixerPlacing(engine::GameObject& mixer) {
    setSortingLayer(mixer, flow::kDefaultLayer);
    tween::move(mixer, kMixerInBowl, 1).then([this] {
        mixIngredients = true;
        resumeTouches();
    });
}

void MixingScript::mixingStep(engine::GameObject& mixer) {
    a -= kMixStep;
    b += kMixStep;
    if (beatingMixture)
        beatingMixture->localScale = {1, a, 0};
    if (mixture)
        mixture->localScale = {1, b, 0};
    if (!(a <= 0 && b >= 1)) {
        if (!once) {
            flow::playLoop(whiskSound);
            once = true;
        }
        return;
    }
    acceptDrop(flow::DropEnd::handedOver());
    flow::stopLoop();
    completeAtBowl();
    tween::move(mixer, kMixerLifted, 1)
        .then([this] { setSortingLayer(*whiskMachine, flow::kDragLayer); })
        .then(tween::move(mixer, prePosition, 1))
        .then(tween::move(mixer, kMixerAway, 1))
        .then([this] { mixerDone(); });
}

void MixingScript::mixerDone() {
    useMachine = false;
    mixIngredients = false;
    // TaskComplete starts nextScene, which shows the next button a second later.
    TaskComplete();
}

}  // namespace scenes
