// The skeleton every scene controller shares: the standard fields, the
// per-frame pointer dispatch, the pointer position, hit tests, the drag with
// its pick-up, drop targets and snap-back, the `stop` flag, and the effects
// at the end of a task and of the scene. A scene's controller derives from
// this and reads like the description of its scene:
//
//     void DressingScript::OnTouchBegin() {
//         storePointerPosition();
//         if (stop)
//             return;
//         if (engine::GameObject* hat = hitTest(hats))
//             pickUp(*hat);
//     }
//     void DressingScript::OnTouchMoved() {
//         if (!selectedItem)
//             return;
//         if (dragStep({hatSlot}) == 0)
//             wearHat();   // acceptDrop({.animation = AfterDrop::KeepStill}) and the look
//     }
//
// The camera's aspect (the safe area every touch target stays in) comes from
// the scene file; a controller never sets it. Hints go through `hint()`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "flow/Hints.h"
#include "flow/SceneObjects.h"

namespace flow {

inline constexpr const char* kDefaultLayer = "Default_Layer";
inline constexpr const char* kDragLayer = "Drag_Layer";

/// What the end of a drag does to the item's animation controller.
enum class AfterDrop {
    Restart,    ///< back on (an idle item breathes again)
    KeepStill,  ///< stays off
    AsItIs,     ///< left alone (for a pick-up that never switched it off)
};

/// How a drag ends for the carried item, by a snap-back or an accepted drop.
/// Scenes write only what differs, `{.layer = "PopUp_Layer"}`.
struct DropEnd {
    /// The sorting layer the item (and its group) returns to; null leaves it
    /// on the drag layer (it flies on above the rest).
    const char* layer = kDefaultLayer;
    AfterDrop animation = AfterDrop::Restart;
    /// Back to `previousPosition`. A snap-back always goes back.
    bool backToPickUp = true;
    /// `stop` clears at once. Unset, touches stay blocked until the scene's
    /// own move completes and clears it.
    bool touchesWork = true;
    /// Further objects carried with the item that get the same layer and animation.
    std::vector<engine::ObjRef> group;

    /// A drop the scene carries on with: the item stays where it is, on the
    /// drag layer, its animation as it is, touches blocked.
    static DropEnd handedOver() {
        return {.layer = nullptr,
                .animation = AfterDrop::AsItIs,
                .backToPickUp = false,
                .touchesWork = false};
    }
};

class SceneController : public engine::Behaviour {
  public:
    engine::Vec3 location;  ///< pointer position (world, z = 0) of the latest press or drag step
    engine::ObjRef selectedItem;    ///< the item being dragged
    engine::Vec3 previousPosition;  ///< where the item was picked up: the snap-back target
    engine::Vec3 lastPosition;      ///< the item's position at the previous drag step
    bool stop = false;              ///< while set, a press starts nothing

    const engine::AudioClip* endSound = nullptr;       ///< end of the scene
    const engine::AudioClip* completeSound = nullptr;  ///< end of a task
    engine::Ref<engine::ParticleSystem> completePS;    ///< moved to each finished object
    engine::Ref<engine::ParticleSystem> endPS;         ///< end of the scene
    engine::ObjRef button;                             ///< the next button, hidden until the end
    engine::Ref<Hints> hints;                          ///< the scene's hints (may be none)

    /// The pointer went down this frame. By default: store the pointer position.
    virtual void OnTouchBegin();
    /// The pointer is held (neither pressed nor released this frame). By default: nothing.
    virtual void OnTouchMoved() {}
    /// The pointer went up this frame. By default: snap the carried item back.
    virtual void OnTouchEnded();
    /// The end-of-scene celebration; then `nextScene` shows the next button.
    virtual void TaskComplete();

    /// By default a controller dispatches the pointer every frame, then hides
    /// its hints while touches are blocked (`stop` set with nothing carried).
    void update() override;

    /// Binds the standard fields above into a subclass's table (call it first in `bind`).
    template <class B>
    static void bindControllerFields(engine::Binder<B>& b);

  protected:
    // --- scene start ---
    static void setMultiTouch(bool on);

    // --- hints ---
    /// The scene's hints; without any authored, one that does nothing.
    Hints& hint();
    /// `stop` clears and the hints show again at once (the end of a scene's
    /// own move: a completion action or a delayed routine).
    void resumeTouches();
    /// Keeps the hints hidden while touches are blocked; once the next
    /// button is out they show whatever `stop` says (the scene is over).
    void syncHintsWithTouches();

    // --- pointer ---
    /// Calls exactly one of OnTouchBegin, OnTouchEnded or OnTouchMoved, or none while up.
    void dispatchPointer();
    /// `location` becomes the pointer's world position (flow::pointerWorldPosition).
    void storePointerPosition();

    // --- hit tests (2D collider bounds, edges included) ---
    /// The first candidate, from index 0 up, whose bounds contain `location`; null when none.
    engine::GameObject* hitTest(const std::vector<engine::ObjRef>& candidates) const;
    /// Its index, or -1.
    int hitIndex(const std::vector<engine::ObjRef>& candidates) const;
    /// True when the object's bounds contain `location`. Inactive objects and
    /// disabled colliders are never hit.
    bool isHit(const engine::GameObject* candidate) const;
    /// True when both objects' bounds overlap (touching edges count).
    static bool boundsOverlap(const engine::GameObject& a, const engine::GameObject& b);

    // --- drag ---
    /// Picks the item up: selected, `stop` set, a click, animation off, drawn on
    /// `layer` ("Drag_Layer" unless the scene has its own), and
    /// `previousPosition` kept for the snap-back.
    void pickUp(engine::GameObject& item, const char* layer = kDragLayer);
    /// Moves the carried item to the pointer. When it moved since the previous
    /// step, the targets are tested in order: answers the index of the first
    /// one it overlaps (the scene then runs its drop), else -1 and
    /// `lastPosition` follows the item.
    int dragStep(const std::vector<engine::ObjRef>& targets);
    /// The drag step's movement alone: true when the item moved since the previous step.
    bool moveSelectedToPointer();
    /// The first target the carried item overlaps, or -1.
    int overlapIndex(const std::vector<engine::ObjRef>& targets) const;
    /// The release without a drop: the carried item back where it was picked
    /// up, `indicators` (the scene's own hint changes), then `end` (by
    /// default "Default_Layer" and its animation on), any loop stopped,
    /// nothing carried and `stop` clear.
    void snapBack(const DropEnd& end = {}, const std::function<void()>& indicators = {});
    /// A drop target took the carried item: it is no longer carried and `end`
    /// says where it goes, its layer and animation, and whether touches work
    /// at once. Answers the item (null when nothing was carried); what
    /// happens to it next is the scene's.
    engine::GameObject* acceptDrop(const DropEnd& end);
    /// Every sprite renderer of the object and its children, inactive ones included.
    static void setSortingLayer(engine::GameObject& root, const std::string& layer);

    // --- end of a task, end of the scene ---
    /// The task effect at the finished object: `completePS` there and `completeSound`.
    void completeTask(const engine::GameObject& finished);
    /// Waits 1 s of game time, then shows `button` with the hints' arrow on it.
    engine::Routine nextScene();
    /// The hub's click (nothing without a hub); other sounds go through flow::playEffect.
    static void playButtonClick();

  private:
    /// Layer and animation of the item and its group at the end of a drag.
    static void settle(engine::GameObject& item, const DropEnd& end);

    bool nextButtonOut_ = false;
};

template <class B>
void SceneController::bindControllerFields(engine::Binder<B>& b) {
    static_assert(std::is_base_of_v<SceneController, B>);
    b.template field<engine::Vec3>("location", &SceneController::location);
    b.template field<engine::ObjRef>("selectedItem", &SceneController::selectedItem);
    b.template field<engine::Vec3>("previousPosition", &SceneController::previousPosition);
    b.template field<engine::Vec3>("lastPosition", &SceneController::lastPosition);
    b.template field<bool>("stop", &SceneController::stop);
    b.template field<const engine::AudioClip*>("endSound", &SceneController::endSound);
    b.template field<const engine::AudioClip*>("completeSound", &SceneController::completeSound);
    b.template field<engine::Ref<engine::ParticleSystem>>("completePS",
                                                          &SceneController::completePS);
    b.template field<engine::Ref<engine::ParticleSystem>>("endPS", &SceneController::endPS);
    b.template field<engine::ObjRef>("button", &SceneController::button);
    b.template field<engine::Ref<Hints>>("hints", &SceneController::hints);
    b.operation("TaskComplete", static_cast<void (B::*)()>(&SceneController::TaskComplete));
}

}  // namespace flow
