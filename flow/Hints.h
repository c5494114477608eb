// Hints for a child who cannot read, one design for every scene: a hand
// that points at what to touch next, a glow on the object to use or the place
// to drop, and an arrow on the next button once the scene is done. The scene
// drives them by naming targets; the component places and shows its objects.
// Indicators that a scene's own data names (a cart arrow, a glow on a bag)
// stay the scene's objects and are shown and hidden through `show`, so that
// every hint of the scene follows the same rules:
//
//     hints.pointAt(hat);          // the hand under the hat on the rack
//     hints.glowOn(hatSlot);       // the glow where it goes
//     hints.show(cartIndicator, true);
//     hints.pointAtNextButton();   // the scene is done
//
// While touches are blocked (something flies, a scripted move runs) every
// hint hides and comes back, as the scene last asked for it, once touches
// work again: a child must never be invited to touch what would not answer.
// SceneController keeps `blocked` in step with its `stop` flag every frame.
//
// One "Hints" behaviour a scene, on an object of its own; the controller
// reaches it through its `hints` field (`Hints::of(hints)`, or `hint()` in a
// SceneController). Without one, hint calls do nothing.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace flow {

class Hints : public engine::Behaviour {
  public:
    // --- authored ---
    engine::ObjRef hand;       ///< points up at what to touch; sits below its target
    engine::ObjRef glow;       ///< sits on its target
    engine::ObjRef nextArrow;  ///< on the next button (the next-button prefab has one)
    /// Gap between the bottom edge of the hand's target and the hand's centre
    /// (world units). A target without a 2D collider counts as a point.
    float handBelow = 0.6f;
    /// Seconds the hand stays at one target of a list before it hops on.
    float hopSeconds = 1.6f;

    // --- driving ---
    /// The hand under `target`; null puts it away.
    void pointAt(const engine::GameObject* target);
    /// The hand hops from target to target, `hopSeconds` at each, until told otherwise.
    void pointAtEach(const std::vector<engine::ObjRef>& targets);
    /// The glow on `target`; null puts it away.
    void glowOn(const engine::GameObject* target);
    /// The arrow on the next button, on or off.
    void pointAtNextButton(bool on = true);
    /// One of the scene's own indicators, shown or hidden.
    void show(const engine::ObjRef& indicator, bool on);
    /// Every indicator of the list (none entries are skipped).
    void show(const std::vector<engine::ObjRef>& indicators, bool on);
    /// Hand, glow and arrow away (the scene's own indicators keep their state).
    void clear();

    // --- blocked touches ---
    /// While set, every hint is hidden; cleared, each comes back as last asked.
    void setBlocked(bool blocked);
    bool blocked() const { return blocked_; }

    /// Keeps the hand and the glow on their targets as those move.
    void update() override;

    static void bind(engine::Binder<Hints>& b);

    /// The hints behind a handle, or, when it names none, hints that belong
    /// to no object and do nothing (a scene may be authored without hints).
    static Hints& of(const engine::Ref<Hints>& handle);

  private:
    /// Shows and places every hint as asked, or hides them all while blocked.
    void apply();
    void placeHand();
    const engine::GameObject* handTarget() const;
    void remember(const engine::ObjRef& indicator, bool on);

    std::vector<engine::ObjRef> handTargets_;  ///< one, or several to hop between
    std::size_t handAt_ = 0;
    float handTime_ = 0;
    engine::ObjRef glowTarget_;
    bool arrowOn_ = false;
    std::vector<engine::ObjRef> shownIndicators_;  ///< the scene's indicators it wants shown
    bool blocked_ = false;
};

}  // namespace flow
