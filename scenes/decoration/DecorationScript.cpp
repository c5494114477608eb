/*
 * Runs the scene as a chain of slides whose callbacks switch buttons on and off. start brings in
 * the bar and enables it on arrival; barButtonPressed locks the bar, counts a category's first
 * opening and moves the panels, and panelShown unlocks what may be touched next. choose works
 * apart from that chain: it dresses the doll and stores the pick in the run state. update starts
 * the next scene's routine once enough categories were opened, whether or not a choice was made in
 * them.
 */
#include "scenes/decoration/DecorationScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "flow/Flavours.h"
#include "flow/GameManager.h"
#include "flow/SceneObjects.h"

namespace scenes {
namespace {

constexpr float kBarSlideSeconds = 1.0f;
constexpr float kPanelSlideSeconds = 1.0f;

/// Moves a UI element so that its centre comes to a world point: the bar
/// and the panels have their places in the world, beside the doll.
engine::TweenHandle slideUiTo(engine::GameObject& ui, engine::Vec3 world, float seconds) {
    // Both points are taken in canvas units and only their difference is added, so the local
    // position need not equal the centre. A centre at x -700 that is wanted at -300 moves by +400;
    // z stays as it was.
    const engine::Camera& cam = engine::Engine::get().camera();
    const engine::Vec2 want = engine::screenToCanvas(cam.worldToScreen(world.xy()), cam);
    const engine::Vec2 now = engine::uiPlacement(ui, cam).center;
    return engine::tween::moveLocal(
        ui, ui.localPosition + engine::Vec3{want.x - now.x, want.y - now.y, 0}, seconds);
}

/// A button enabled: touchable, and its animation running.
void setButtonEnabled(const engine::ObjRef& ref, bool on) {
    engine::GameObject* o = ref.get();
    if (!o)
        return;
    if (auto* b = o->get<engine::Button>())
        b->interactable = on;
    flow::setAnimatorEnabled(o, on);
}

// Null means the index is outside the list, negative ones included. An entry that is found may
// still be an empty reference, so callers test that as well.
template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)]
                                                               : nullptr;
}

}  // namespace

const std::vector<engine::ObjRef>& DecorationScript::choiceButtons(int k) const {
    switch (k) {
        case Lipstick:
            return lipStickButtons;
        case Necklace:
            return necklaceButtons;
        case Crown:
            return crownButtons;
        case Hairstyle:
            return hairstyleButtons;
        case Dress:
            return dressButtons;
        default:
            return candleButtons;
    }
}

const std::vector<const engine::Sprite*>& DecorationScript::looksOf(Category k) const {
    switch (k) {
        case Lipstick:
            return lipStickSprites;
        case Necklace:
            return necklaceSprites;
        case Crown:
            return crownSprites;
        case Hairstyle:
            return hairstyleSprites;
        case Dress:
            return dressSprites;
        case Candle:
            break;
    }
    return candleSprites;
}

// The reference leads through the static members into the run state, so assigning to it is what
// keeps a choice for the final scene.
int& DecorationScript::storedChoice(Category k) {
    switch (k) {
        case Lipstick:
            return lipstickNum;
        case Necklace:
            return necklaceNum;
        case Crown:
            return crownNum;
        case Hairstyle:
            return hairstyleNum;
        case Dress:
            return dressNum;
        case Candle:
            break;
    }
    return candleNum;
}

int DecorationScript::neededCount() const {
    // More categories than the bar holds could never be opened, and the
    // child would be stuck without a next button.
    const int categories = std::min(kCategoryCount, static_cast<int>(barButtons.size()));
    // With six buttons a maxCount of 8 becomes 6 and -1 becomes 0; at 0 the first update already
    // starts the next scene.
    return std::clamp(maxCount, 0, categories);
}

void DecorationScript::start() {
    buttonPressed = false;
    index = 0;
    counter = 0;
    flow::GameManager::showAds = engine::Engine::get().device().online;

    const engine::Color flavour = flow::flavourColour(flow::runState().flavourChoice);
    for (const auto& part : cakeParts)
        if (part)
            part->color = flavour;

    if (engine::GameObject* bar = scrollImage.get()) {
        // The slide can outlast the scene, so the callback checks that the object is still there
        // before it touches the members.
        const engine::ObjRef self(&object());
        slideUiTo(*bar, kBarPlace, kBarSlideSeconds).then([this, self] {
            if (self)
                setBarEnabled(true);
        });
    }
}

// The flag is needed besides the reset: with maxCount 3, opening the other three categories brings
// counter from 0 to 3 again.
void DecorationScript::update() {
    if (nextSceneStarted || counter != neededCount())
        return;
    // Once: a second start would only show the shown button again.
    counter = 0;
    nextSceneStarted = true;
    startRoutine(nextScene());
}

// The button at except stays off while the rest go on; the default -1 matches none. When on is
// false it makes no difference.
void DecorationScript::setBarEnabled(bool on, int except) {
    for (std::size_t i = 0; i < barButtons.size(); ++i)
        setButtonEnabled(barButtons[i], on && static_cast<int>(i) != except);
}

void DecorationScript::setChoicesEnabled(int k, bool on) {
    for (const engine::ObjRef& b : choiceButtons(k))
        setButtonEnabled(b, on);
}

void DecorationScript::slidePanel(int k, engine::Vec3 to, std::function<void()> done) {
    // A missing panel runs done at once, so the chain still reaches panelShown and the bar is not
    // left locked. Otherwise the check on self after the slide also protects the callers' lambdas,
    // which capture a bare this.
    const engine::ObjRef* panel = at(scrollViewList, k);
    if (!panel || !*panel) {
        done();
        return;
    }
    const engine::ObjRef self(&object());
    slideUiTo(**panel, to, kPanelSlideSeconds).then([self, done = std::move(done)] {
        if (self)
            done();
    });
}

// The open category's own button stays off, so its panel cannot be sent away and back. index
// changes only now, on arrival, and until then the hints go on marking the previous category.
void DecorationScript::panelShown(int i) {
    setBarEnabled(true, i);
    setChoicesEnabled(i, true);
    index = i;
}

void DecorationScript::barButtonPressed(int i) {
    if (i < 0 || i >= kCategoryCount)
        return;
    // Only first openings count: pressing 0, 2, 0 leaves counter at 2.
    if (!pressed.at(static_cast<std::size_t>(i))) {
        pressed.set(static_cast<std::size_t>(i), true);
        ++counter;
    }
    // The bar stays off for the whole slide, so a second press on it cannot start another slide
    // over this one.
    setBarEnabled(false);
    if (buttonPressed) {
        // The open panel goes back under the bar first, then the new one comes out.
        const int open = index;
        // Switching takes two slides of a second each, and the old choices must not answer while
        // they move away.
        setChoicesEnabled(open, false);
        slidePanel(open, kPanelHidden,
                   [this, i] { slidePanel(i, kPanelShown, [this, i] { panelShown(i); }); });
    } else {
        // buttonPressed waits for the arrival because index starts at 0: set earlier, it would
        // make the hints treat Lipstick as open during the first slide.
        slidePanel(i, kPanelShown, [this, i] {
            panelShown(i);
            buttonPressed = true;
        });
    }
}

void DecorationScript::choose(Category k, int i) {
    const std::vector<const engine::Sprite*>& looks = looksOf(k);
    const auto* target = at(tapObjects, k);
    const engine::Sprite* const* look = at(looks, i);
    // A choice without a look (a list shorter than its buttons) changes nothing.
    if (!target || !*target || !look)
        return;
    engine::SpriteRenderer& part = **target;
    part.sprite = *look;
    // The hair is always on; every other decoration appears with its first choice.
    if (k != Hairstyle)
        part.object().setActive(true);
    storedChoice(k) = i;
    chosenHere.set(static_cast<std::size_t>(k), true);

    if (k == Hairstyle) {
        // Hairstyle 1 puts backSideSprite[1] on backSide and hides backside1; hairstyle 3 does the
        // reverse. If the sprite list is too short, backSide is still shown with the sprite it
        // had.
        const bool longHair = i == 0 || i == 1;
        if (longHair)
            if (const engine::Sprite* const* back = at(backSideSprite, i); back && backSide)
                backSide->sprite = *back;
        engine::setShown(backSide.ref(), longHair);
        engine::setShown(backside1, !longHair);
    }
    completeTask(part.object());
}

// The autoplay player asks for the bar buttons, the choice lists, buttonPressed and index by these
// strings, so renaming one here breaks it.
void DecorationScript::bind(engine::Binder<DecorationScript>& b) {
    bindControllerFields(b);
    b.field("barButtons", &DecorationScript::barButtons);
    b.field("lipStickButtons", &DecorationScript::lipStickButtons);
    b.field("necklaceButtons", &DecorationScript::necklaceButtons);
    b.field("crownButtons", &DecorationScript::crownButtons);
    b.field("hairstyleButtons", &DecorationScript::hairstyleButtons);
    b.field("dressButtons", &DecorationScript::dressButtons);
    b.field("candleButtons", &DecorationScript::candleButtons);
    b.field("scrollViewList", &DecorationScript::scrollViewList);
    b.field("scrollImage", &DecorationScript::scrollImage);
    b.field("tapObjects", &DecorationScript::tapObjects);
    b.field("lipStickSprites", &DecorationScript::lipStickSprites);
    b.field("necklaceSprites", &DecorationScript::necklaceSprites);
    b.field("crownSprites", &DecorationScript::crownSprites);
    b.field("hairstyleSprites", &DecorationScript::hairstyleSprites);
    b.field("dressSprites", &DecorationScript::dressSprites);
    b.field("candleSprites", &DecorationScript::candleSprites);
    b.field("backSide", &DecorationScript::backSide);
    b.field("backside1", &DecorationScript::backside1);
    b.field("backSideSprite", &DecorationScript::backSideSprite);
    b.field("pressed", &DecorationScript::pressed);
    b.field("maxCount", &DecorationScript::maxCount);
    b.field("cakeParts", &DecorationScript::cakeParts);
    b.field("buttonPressed", &DecorationScript::buttonPressed);
    b.field("index", &DecorationScript::index);
    b.field("counter", &DecorationScript::counter);
    // These members are references, so the address passed on is that of the number in the run
    // state.
    b.staticField("lipstickNum", &lipstickNum);
    b.staticField("necklaceNum", &necklaceNum);
    b.staticField("crownNum", &crownNum);
    b.staticField("hairstyleNum", &hairstyleNum);
    b.staticField("dressNum", &dressNum);
    b.staticField("candleNum", &candleNum);
    b.operation("barButtonPressed", &DecorationScript::barButtonPressed);
    b.operation("lipstickButtonPressed", &DecorationScript::lipstickButtonPressed);
    b.operation("necklaceButtonPressed", &DecorationScript::necklaceButtonPressed);
    b.operation("crownButtonPressed", &DecorationScript::crownButtonPressed);
    b.operation("hairstyleButtonPressed", &DecorationScript::hairstyleButtonPressed);
    b.operation("dressButtonPressed", &DecorationScript::dressButtonPressed);
    b.operation("candleButtonPressed", &DecorationScript::candleButtonPressed);
}

}  // namespace scenes
