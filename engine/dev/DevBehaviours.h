// Small behaviours for the engine's own test scenes (no game logic): they
// exercise fields of every kind, press bindings, pointer events and copies
// of templates.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace engine {
class BehaviourRegistry;
namespace dev {

/// Turns its object at a steady speed (degrees per second, counter-clockwise).
class Spinner : public Behaviour {
  public:
    float speed = 90;
    bool spinning = true;

    static void bind(Binder<Spinner>& b);
    void update() override;
    void Toggle() { spinning = !spinning; }
    void SetSpeed(float degreesPerSecond) { speed = degreesPerSecond; }
};

/// Counts presses of a button bound to Click; shows the count, bursts an
/// effect, changes a picture and plays a sound on each.
class Clicker : public Behaviour {
  public:
    int count = 0;
    int step = 1;
    std::string prefix = "Presses: ";
    Ref<Text> label;
    Ref<ParticleSystem> burst;
    Ref<SpriteRenderer> picture;
    std::vector<const Sprite*> pictures;
    const AudioClip* sound = nullptr;

    static void bind(Binder<Clicker>& b);
    void start() override { show(); }
    void Click() { Add(step); }
    void Add(int amount);

  private:
    void show();
};

/// Follows the pointer while it is held on the object's collider, keeping
/// where it was grabbed; counts the drops.
class Dragger : public Behaviour {
  public:
    int drops = 0;
    bool held = false;
    float liftScale = 1.1f;

    static void bind(Binder<Dragger>& b);
    void onPointerDown() override;
    void onPointerHeld() override;
    void onPointerUp() override;

  private:
    Vec3 grab_;
    Vec3 restScale_{1, 1, 1};
};

/// Stamps a copy of a template where its collider is pressed.
class Stamper : public Behaviour {
  public:
    ObjRef stamp;  ///< the template
    ObjRef into;   ///< parent of the copies; none: scene roots
    int stamped = 0;
    int limit = 12;  ///< the oldest copy goes when a new one would pass this

    static void bind(Binder<Stamper>& b);
    void onPointerDown() override;
    void Clear();

  private:
    std::vector<ObjRef> copies_;
};

/// Tours its object round a list of stops for ever, one tween sequence a
/// lap: a roll to each stop, a squash on arrival, a pause; counts the laps.
class Tour : public Behaviour {
  public:
    std::vector<Vec3> stops;  ///< local positions
    float legSeconds = 1.2f;
    float pauseSeconds = 0.4f;
    float squash = 0.85f;  ///< height scale on arrival
    int laps = 0;

    static void bind(Binder<Tour>& b);
    void start() override;
};

void registerDevBehaviours(BehaviourRegistry& registry);

}  // namespace dev
}  // namespace engine
