// Walking the aisle. Sits on the main camera object: while a navigation
// button is held, the character (and the cart that is its child) walks
// towards the button's end of the aisle, and the camera object follows; the
// engine's camera is kept on this object. The walk and wheel animations run
// only while the character is between the ends.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "flow/RunState.h"

namespace scenes {

class CamraController : public engine::Behaviour {
  public:
    // --- authored ---
    engine::ObjRef back;       ///< walks towards smaller x
    engine::ObjRef front;      ///< walks towards larger x
    engine::ObjRef character;  ///< the walker; its animator is the walk
    engine::ObjRef cart;       ///< its wheels play "wheelAnimation" / "reverseWheelAnimation"
    float minX = -10.5f, maxX = 10.5f;  ///< the character's ends of the aisle
    float cminX = -8.0f, cmaxX = 8.0f;  ///< the camera's
    float speed = 4.0f;                 ///< world units per second, character and camera alike

    // --- state ---
    engine::Vec3 location;           ///< the pointer position of the latest call
    engine::Vec3 characterPosition;  ///< where the next step starts from
    engine::Vec3 cameraPosition;
    bool pressBack = false;  ///< walking left is possible
    /// Walking right is possible. Lives for the whole run: no scene start resets it.
    static inline bool& pressFront = flow::runState().scenes.pressFront;
    bool isPressed = false;  ///< a hold that began on a navigation button goes on
    bool doOnce = false;     ///< the walk animations were started during this hold
    /// Where the next task lies, as the scene's controller says: of the two
    /// walk buttons only the one towards it invites (pulses), and only while
    /// it is beyond the part of the aisle always on screen. Until a
    /// controller says, both buttons invite whenever they can be used.
    engine::ObjRef goal;
    bool goalKnown = false;

    /// Where the walk-in of the scene ends.
    static constexpr engine::Vec3 kWalkInEnd{-10.5f, -0.6f, 0};
    /// The camera's z: it looks at the scene from in front.
    static constexpr float kCameraZ = -10.0f;

    void awake() override;
    void start() override;
    void update() override;

    /// One walking step when the pointer is on a usable button; always records the positions.
    void OnTouchBegin();
    /// The end of a hold that began on a button.
    void OnTouchEnded();
    /// The next task lies at `target` (null: nothing to walk to).
    void setGoal(engine::GameObject* target);

    static void bind(engine::Binder<CamraController>& b);

  private:
    bool onButton(const engine::ObjRef& button) const;
    /// Which walk button pulses, by the goal.
    void invite();
    void updateWalkState(const char* cartState);
    /// The engine's camera looks from this object.
    void followWithCamera();
};

}  // namespace scenes
