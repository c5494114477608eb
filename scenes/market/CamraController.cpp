/*
 * Turns a held navigation button into steps along the aisle. Each update passes a press or a
 * running hold to OnTouchBegin, which moves the character and the camera object by at most speed
 * times the frame time, and then updateWalkState opens or closes the two directions and starts or
 * stops the animations. The positions reached are stored, because the next step starts from them.
 * A release goes to OnTouchEnded, which stops the animations and lets the buttons pulse again.
 */
#include "scenes/market/CamraController.h"

#include "engine/Engine.h"
#include "flow/SceneObjects.h"
#include "scenes/market/Animators.h"

namespace scenes {
namespace {

/// A straight step from `from` towards `to` of at most `maxStep`, landing
/// exactly on `to` when it is closer.
engine::Vec3 stepTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
    const float d = engine::distance(from, to);
    // The zero test keeps the division below from dividing by zero, even if maxStep is negative.
    if (d <= maxStep || d == 0)
        return to;
    // From x -10.5 to 10.5 with maxStep 0.5 the distance is 21, so the step covers 0.5/21 of the
    // way and ends at x -10.
    return from + (to - from) * (maxStep / d);
}

}  // namespace

void CamraController::awake() {
    followWithCamera();
}

void CamraController::start() {
    pressBack = false;
    isPressed = false;
    doOnce = false;
    // The first step starts from the end of the walk-in, wherever the character stands at this
    // moment.
    characterPosition = kWalkInEnd;
    cameraPosition = object().position();
    followWithCamera();
}

void CamraController::update() {
    if (goalKnown && !isPressed)
        invite();
    const engine::Input& input = engine::Engine::get().input();
    // isPressed is set only by a step that hit a usable button, so a press that misses both
    // buttons does not turn into a walk.
    if (isPressed) {
        if (input.pointerReleased())
            OnTouchEnded();
        else
            OnTouchBegin();
    } else if (input.pointerPressed()) {
        OnTouchBegin();
    }
}

bool CamraController::onButton(const engine::ObjRef& button) const {
    // A hidden button cannot be pressed: while goods fly into the cart the
    // buttons are hidden so the cart keeps still under them.
    return flow::colliderContains(button.get(), location);
}

void CamraController::OnTouchBegin() {
    location = flow::pointerWorldPosition();
    engine::GameObject* walker = character.get();
    engine::GameObject& camera = object();
    const float step = speed * engine::Engine::get().time().deltaTime;

    if (walker && back && pressBack && onButton(back)) {
        flow::setAnimatorEnabled(back.get(), false);
        isPressed = true;
        // The step starts from the stored position but aims at the walker's own y, so walking
        // changes the height only if those two differ.
        walker->setPosition(stepTowards(characterPosition, {minX, walker->position().y, 0}, step));
        if (walker->position().x <= maxX)
            camera.setPosition(
                stepTowards(cameraPosition, {cminX, camera.position().y, kCameraZ}, step));
        updateWalkState("reverseWheelAnimation");
    }
    if (walker && front && pressFront && onButton(front)) {
        flow::setAnimatorEnabled(front.get(), false);
        isPressed = true;
        walker->setPosition(stepTowards(characterPosition, {maxX, walker->position().y, 0}, step));
        // Walking right, the camera waits until the character has come up to cminX. With the
        // default values it rests at -8 while the character walks from -10.5 to -8, then both move
        // on at the same speed.
        if (walker->position().x >= cminX)
            camera.setPosition(
                stepTowards(cameraPosition, {cmaxX, camera.position().y, kCameraZ}, step));
        updateWalkState("wheelAnimation");
    }

    // Recorded even when no button was hit, since the next step starts from these values and not
    // from the objects.
    if (walker)
        characterPosition = walker->position();
    cameraPosition = camera.position();
    followWithCamera();
}

// Needs a character, which OnTouchBegin has checked before calling. The last step lands exactly on
// minX or maxX, so the end tests hold as soon as the character arrives; that end's direction
// closes and the other opens.
void CamraController::updateWalkState(const char* cartState) {
    const float x = character->position().x;
    if (x >= maxX) {
        flow::setAnimatorEnabled(character.get(), false);
        market::setCartAnimatorEnabled(cart.get(), false);
        pressFront = false;
        pressBack = true;
    } else if (x <= minX) {
        flow::setAnimatorEnabled(character.get(), false);
        market::setCartAnimatorEnabled(cart.get(), false);
        pressFront = true;
        // Between the ends, doOnce limits this to the first such step of a hold, so the wheel
        // state is not started again every frame. Leaving an end opens both directions.
        pressBack = false;
    } else if (!doOnce) {
        flow::setAnimatorEnabled(character.get(), true);
        market::playCartState(cart.get(), cartState);
        doOnce = true;
        pressBack = true;
        pressFront = true;
    }
}

void CamraController::setGoal(engine::GameObject* target) {
    // A null target still counts as known: invite then stops both buttons from pulsing instead of
    // going back to pulsing both.
    goal = target;
    goalKnown = true;
}

void CamraController::invite() {
    bool left = false, right = false;
    if (const engine::GameObject* g = goal.get()) {
        const engine::Rect seen = engine::Engine::get().camera().safeWorld();
        const float x = g->position().x;
        // The margin of 1 counts a goal close to the edge as out of view: with a view from -4 to
        // 4, a goal at 3.5 still makes the front button pulse.
        right = x > seen.maxX - 1.0f;
        left = x < seen.minX + 1.0f;
    }
    flow::setAnimatorEnabled(front.get(), pressFront && right);
    flow::setAnimatorEnabled(back.get(), pressBack && left);
}

void CamraController::OnTouchEnded() {
    if (goalKnown) {
        invite();
    } else {
        if (pressFront)
            flow::setAnimatorEnabled(front.get(), true);
        if (pressBack)
            flow::setAnimatorEnabled(back.get(), true);
    }
    flow::setAnimatorEnabled(character.get(), false);
    market::setCartAnimatorEnabled(cart.get(), false);
    isPressed = false;
    // Cleared so that the next hold starts the walk animations again.
    doOnce = false;
}

void CamraController::followWithCamera() {
    const engine::Vec3 p = object().position();
    // Only x and y are passed on; the object's z stays with the object.
    engine::Engine::get().camera().position = {p.x, p.y};
}

void CamraController::bind(engine::Binder<CamraController>& b) {
    b.field("back", &CamraController::back);
    b.field("front", &CamraController::front);
    b.field("character", &CamraController::character);
    b.field("cart", &CamraController::cart);
    b.field("minX", &CamraController::minX);
    b.field("maxX", &CamraController::maxX);
    b.field("cminX", &CamraController::cminX);
    b.field("cmaxX", &CamraController::cmaxX);
    b.field("speed", &CamraController::speed);
    b.field("location", &CamraController::location);
    b.field("characterPosition", &CamraController::characterPosition);
    b.field("cameraPosition", &CamraController::cameraPosition);
    b.field("pressBack", &CamraController::pressBack);
    b.field("isPressed", &CamraController::isPressed);
    b.field("doOnce", &CamraController::doOnce);
    b.staticField("pressFront", &pressFront);
}

}  // namespace scenes
