// The baking scene: the filled tins are baked one after the other in the
// microwave oven. For each tin the child opens the door, drags the tin in,
// closes the door and turns the timer dial; the oven hums while the dial
// winds back and the cake goes from batter to half-baked to baked; the bell
// rings, the door opens again and the baked tin comes out and leaves. The
// next tin slides in (the door stays open for it). After the last tin the
// celebration plays and the next button comes.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "flow/RunState.h"
#include "flow/SceneController.h"

namespace scenes {

class BakingScript : public flow::SceneController {
  public:
    std::vector<engine::ObjRef> pan;     ///< the tins, baked in list order
    engine::ObjRef microwave;            ///< its drawn bounds take the tin
    std::vector<engine::ObjRef> point;   ///< point[0]: where the tin sits in the oven
    engine::ObjRef dial;                 ///< the timer dial (3D box collider, off until armed)
    engine::ObjRef closeDoor, openDoor;  ///< the oven with its door shut / open
    const engine::AudioClip* openDoorSound = nullptr;
    const engine::AudioClip* closeDoorSound = nullptr;
    const engine::AudioClip* microwaveSound = nullptr;  ///< handed to the dial: the hum
    const engine::AudioClip* ding = nullptr;            ///< handed to the dial: the bell
    const engine::AudioClip* dialTick = nullptr;        ///< handed to the dial: a mark's click
    engine::ObjRef indicator1;                          ///< at the closed door: open it
    engine::ObjRef indicator2;                          ///< at the oven while a tin is held
    engine::ObjRef indicator3;                          ///< at the open door: close it
    engine::ObjRef indicator4;                          ///< at the dial: turn it
    engine::ObjRef ovenLight;  ///< the oven's warm light inside while it runs

    /// Set by the dial: let go at a set time, the cake starts to bake.
    static inline bool bakeCake = false;
    /// Set by the dial: the bake is over, show the door hint and the sparkle.
    static inline bool showIndicator = false;
    /// Set by the dial: the bake is over, the door may be opened again.
    static inline bool doorOpened2 = false;

    /// Where a tin waits to go in, where a baked one is pulled out to, and
    /// where it leaves for.
    static constexpr engine::Vec3 kWaitPlace{-3.42f, -0.99f, 0};
    static constexpr engine::Vec3 kOutPlace{3.52f, -1.52f, 0};
    static constexpr engine::Vec3 kGonePlace{9.53f, -1.52f, 0};
    /// The tin's size inside the oven.
    static constexpr float kInOvenScale = 0.75f;

    void start() override;
    void update() override;
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;

    static void bind(engine::Binder<BakingScript>& b);

  private:
    void bringTin();
    void openTheDoor();
    /// The hand on the tin in front of the oven, the glow where it goes.
    void showTinToCarry();
    void pickUpTin();
    void takeOutTin();
    void putIntoOven();
    void closeTheDoor();
    void bakeTheCake();
    void bakeIsOver();
    bool tinOverlapsOven() const;

    bool doorOpened = false;  ///< the first door tap may come
    bool putPan = false;      ///< pan[0] may be touched (dragged in, or taken out)
    bool doorclose = false;   ///< the tin is in the oven; the open door may be closed
    bool panCooked = false;   ///< the tin in the oven is baked and the door open again
};

}  // namespace scenes
