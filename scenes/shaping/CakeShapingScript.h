// The cake shaping scene, in five phases: the three baked cakes come out of
// their tins onto the tray as a stack; the knife is rubbed over the stack,
// which fades into the skirt-shaped cake with crumbs flying; the knife is
// dipped into the cream bowl; the cream is rubbed onto the cake (back to the
// bowl whenever the blade runs dry); and the doll is stood on top, her skirt
// the cake. Rubbing advances only on frames in which the held knife moves.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/SceneController.h"

namespace scenes {

class CakeShapingScript : public flow::SceneController {
  public:
    std::vector<engine::ObjRef> pan;          ///< the tins in order; pan[0] is the current one
    std::vector<engine::ObjRef> panCake;      ///< the cake in each tin, same order
    std::vector<engine::ObjRef> cakeOnTray;   ///< the stack's layers still to fill, bottom up
    std::vector<engine::ObjRef> cakeOnTrayR;  ///< all the layers, for the refill before cutting
    engine::ObjRef cake;                      ///< the shaped cake: cut into being, then creamed
    engine::Ref<engine::SpriteRenderer> creamOnCake;  ///< grows while spreading
    engine::ObjRef creamBowl;                         ///< scooping target
    engine::ObjRef cream;         ///< the cream in the bowl; each scoop lowers it
    engine::ObjRef doll;          ///< named "doll"; starts off-screen
    engine::ObjRef cakeTop;       ///< the doll's drop target
    engine::ObjRef knife;         ///< named "knife"
    engine::ObjRef blade;         ///< moves with the knife; every knife test uses it
    engine::ObjRef creamOnBlade;  ///< shrinks while spreading, fills when scooping
    const engine::AudioClip* knifeSound = nullptr;  ///< loops while cutting
    const engine::AudioClip* creamSound = nullptr;  ///< loops while spreading
    engine::Ref<engine::ParticleSystem> cakePS;     ///< crumbs, at the blade while cutting
    engine::ObjRef indicator;                       ///< the target of a cake or of the knife
    engine::ObjRef bowlIndicator;                   ///< the bowl
    engine::ObjRef dollIndicator;                   ///< the top of the cake, while the doll is held

    void start() override;
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;

    /// Refills `cakeOnTray` with every layer of `cakeOnTrayR`, in order.
    void resetValue();

    static void bind(engine::Binder<CakeShapingScript>& b);

  private:
    /// The carried cake, knife or doll, with the indicator for its target.
    void pickUpWith(engine::GameObject& item, const engine::ObjRef& shown);
    bool isPanCake(const engine::GameObject& item) const;
    /// What the child can pick up in this phase (the hand points at it).
    engine::GameObject* nextToPickUp() const;
    /// Where the carried item should go now, or null.
    engine::GameObject* currentTarget() const;
    /// The hand under what can be picked up now, or away while carrying.
    void pointAtNext();
    /// The target arrow over the drawn top of the carried item's target.
    void placeIndicatorOver(const engine::GameObject* target);

    void stackCake(engine::GameObject& cake);
    void tinArrives();
    void knifeArrives();
    void knifeStep(bool pointerMoved);
    void cut(bool pointerMoved);
    void cutDone();
    void scoop();
    void spread();
    void spreadDone();
    void bladeRunsDry();
    void dollArrives();
    void placeDoll();
    /// Sets the knife's own drawing order and that of the cream on it.
    void setKnifeOrders(int knifeOrder, int creamOrder);
    /// Slides an object that has left the safe area on out of sight, then hides it.
    static void hideOnceGone(engine::GameObject& object);

    bool movingFrame() const { return a1 == 0; }

    engine::Vec3 cpos;  ///< remembered position of the carried item, for the motion flag
    int a1 = 0;         ///< motion flag: 0 on a moving frame, 1 on a still one
    float a = 1;        ///< alpha of the stacked layers while cutting
    float b = 0;        ///< alpha of the shaped cake while cutting
    float num = 1;      ///< height of the cream in the bowl
    bool useKnife = false;
    bool createShape = true;
    bool putCream = false;
    bool doOnce = false;  ///< the current loop sound has been started
};

}  // namespace scenes
