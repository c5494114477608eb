/*
 * Behaviours that scenes set up by name: bind() ties string keys to fields and operations, and
 * registerDevBehaviours() ties class names to types. Dragger and Stamper react to pointer events,
 * turning screen pixels into world coordinates through the engine's camera. Spinner works frame by
 * frame, while Tour builds its whole tween sequence once in start().
 */
#include "engine/dev/DevBehaviours.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace engine::dev {
namespace {

Vec3 pointerWorld() {
    Engine& e = Engine::get();
    return e.camera().screenToWorld(e.input().pointerScreen());
}

}  // namespace

void Spinner::bind(Binder<Spinner>& b) {
    b.field("speed", &Spinner::speed);
    b.field("spinning", &Spinner::spinning);
    b.operation("Toggle", &Spinner::Toggle);
    b.operation("SetSpeed", &Spinner::SetSpeed);
}

void Spinner::update() {
    if (spinning)
        object().localRotation += speed * Engine::get().time().deltaTime;
}

void Clicker::bind(Binder<Clicker>& b) {
    b.field("count", &Clicker::count);
    b.field("step", &Clicker::step);
    b.field("prefix", &Clicker::prefix);
    b.field("label", &Clicker::label);
    b.field("burst", &Clicker::burst);
    b.field("picture", &Clicker::picture);
    b.field("pictures", &Clicker::pictures);
    b.field("sound", &Clicker::sound);
    b.operation("Click", &Clicker::Click);
    b.operation("Add", &Clicker::Add);
}

// Click comes through here with step as the amount. The count and the display change even when the
// effect, the sound or an AudioSource on the object is absent.
void Clicker::Add(int amount) {
    count += amount;
    show();
    if (burst)
        burst->play();
    if (sound)
        if (auto* source = object().get<AudioSource>())
            source->playOneShot(sound);
}

void Clicker::show() {
    if (label)
        label->text = prefix + std::to_string(count);
    // The picture cycles with the count: with 3 pictures, a count of 4 shows index 1.
    if (picture && !pictures.empty())
        picture->sprite = pictures[static_cast<std::size_t>(count) % pictures.size()];
}

void Dragger::bind(Binder<Dragger>& b) {
    b.field("drops", &Dragger::drops);
    b.field("held", &Dragger::held);
    b.field("liftScale", &Dragger::liftScale);
}

void Dragger::onPointerDown() {
    held = true;
    const Vec3 p = pointerWorld();
    const Vec3 at = object().position();
    // The gap from pointer to object, added back on each hold so the object does not jump to
    // centre itself on the pointer. Pointer at 2 and object at 5 keep 3; a pointer at 4 then puts
    // the object at 7.
    grab_ = {at.x - p.x, at.y - p.y, 0};
    // Saved before the lift, so the release restores the exact scale instead of dividing by
    // liftScale.
    restScale_ = object().localScale;
    object().localScale = {restScale_.x * liftScale, restScale_.y * liftScale, restScale_.z};
}

void Dragger::onPointerHeld() {
    const Vec3 p = pointerWorld();
    const float z = object().position().z;
    object().setPosition({p.x + grab_.x, p.y + grab_.y, z});
}

void Dragger::onPointerUp() {
    held = false;
    object().localScale = restScale_;
    ++drops;
}

void Stamper::bind(Binder<Stamper>& b) {
    b.field("stamp", &Stamper::stamp);
    b.field("into", &Stamper::into);
    b.field("stamped", &Stamper::stamped);
    b.field("limit", &Stamper::limit);
    b.operation("Clear", &Stamper::Clear);
}

void Stamper::onPointerDown() {
    if (!stamp) {
        log::error("Stamper on '" + object().name + "': no template to stamp");
        return;
    }
    Engine& e = Engine::get();
    GameObject* copy = SceneLoader::instantiate(e, *stamp, into.get());
    if (!copy)
        return;
    const Vec3 p = pointerWorld();
    copy->setPosition({p.x, p.y, copy->position().z});
    copies_.push_back(copy);
    ++stamped;
    // Runs after the new copy is added: with a limit of 12, the 13th copy destroys the oldest. A
    // limit of 0 or less turns the cap off.
    while (limit > 0 && static_cast<int>(copies_.size()) > limit) {
        e.world().destroy(copies_.front().get());
        copies_.erase(copies_.begin());
    }
}

void Stamper::Clear() {
    for (ObjRef& c : copies_)
        Engine::get().world().destroy(c.get());
    copies_.clear();
}

void Tour::bind(Binder<Tour>& b) {
    b.field("stops", &Tour::stops);
    b.field("legSeconds", &Tour::legSeconds);
    b.field("pauseSeconds", &Tour::pauseSeconds);
    b.field("squash", &Tour::squash);
    b.field("laps", &Tour::laps);
}

void Tour::start() {
    GameObject& o = object();
    // Read before any tween runs, so each squash returns to the starting height and not to
    // whatever the last one left.
    const Vec3 rest = o.localScale;
    std::vector<TweenHandle> lap;
    for (const Vec3& stop : stops) {
        // A stop's z is ignored; the object keeps the depth it had at start.
        const Vec3 z = {stop.x, stop.y, o.localPosition.z};
        lap.push_back(tween::moveLocal(o, z, legSeconds).ease(Ease::InOutSine));
        lap.push_back(tween::scaleY(o, rest.y * squash, 0.12f)
                          .then(tween::scaleY(o, rest.y, 0.3f).ease(Ease::OutBack)));
        lap.push_back(tween::wait(pauseSeconds));
    }
    // Without stops the lap would hold just the counting call, looping for ever with no duration.
    if (lap.empty())
        return;
    lap.push_back(tween::call([this] { ++laps; }));
    tween::sequence(lap).loop(-1);
}

void registerDevBehaviours(BehaviourRegistry& registry) {
    registry.add<Spinner>("Spinner");
    registry.add<Clicker>("Clicker");
    registry.add<Dragger>("Dragger");
    registry.add<Stamper>("Stamper");
    registry.add<Tour>("Tour");
}

}  // namespace engine::dev
