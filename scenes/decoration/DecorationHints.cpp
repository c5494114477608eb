/*
 * Picks the next button afresh on each update and places the hand, the glow and the ticks from the
 * controller's current state. No progress is stored here, so the hints follow the game by
 * themselves. The glow and the ticks are refreshed first, then the hand, which alone hides under
 * the back key's pop-up.
 */
#include "scenes/decoration/DecorationHints.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "flow/BackKey.h"

namespace scenes {
namespace {

bool answers(const engine::ObjRef& ref) {
    const engine::GameObject* o = ref.get();
    const auto* b = o ? o->get<engine::Button>() : nullptr;
    return b && b->interactable && o->activeInHierarchy();
}

}  // namespace

// A choice in the open panel comes first, but only until one is made there; after that the first
// unopened category in bar order is shown.
engine::GameObject* DecorationHints::nextButtonToShow(const DecorationScript& d) const {
    if (d.panelOpen() && !d.choiceMade(d.openCategory()))
        for (const engine::ObjRef& b : d.choiceButtons(d.openCategory()))
            if (answers(b))
                return b.get();
    for (int k = 0; k < static_cast<int>(d.barButtons.size()); ++k)
        if (!d.categoryOpened(k) && answers(d.barButtons[static_cast<std::size_t>(k)]))
            return d.barButtons[static_cast<std::size_t>(k)].get();
    return nullptr;
}

void DecorationHints::markOpenCategory(const DecorationScript& d) {
    const int open = d.openCategory();
    // The controller changes its open category only when the new panel has arrived, so the glow
    // stays on the old button during a switch.
    const bool shown = d.panelOpen() && open >= 0 && open < static_cast<int>(d.barButtons.size());
    engine::GameObject* tab = shown ? d.barButtons[static_cast<std::size_t>(open)].get() : nullptr;
    engine::setShown(openMark, tab != nullptr);
    // Copying the local position works only because both share a parent.
    if (tab && openMark)
        openMark->localPosition = tab->localPosition;
}

void DecorationHints::update() {
    const DecorationScript* d = decoration.get();
    if (d) {
        markOpenCategory(*d);
        for (std::size_t k = 0; k < doneMarks.size(); ++k)
            engine::setShown(doneMarks[k], d->categoryOpened(static_cast<int>(k)));
    }
    engine::GameObject* target = d ? nextButtonToShow(*d) : nullptr;
    // Under the back key's pop-up nothing invites a touch.
    const bool show = target && !flow::backkey::pausesTheScene();
    engine::setShown(hand, show);
    if (!show || !hand)
        return;
    // With the default offset a button centred at (-400, 200) puts the hand at (-360, 105).
    const engine::Vec2 c = engine::uiPlacement(*target, engine::Engine::get().camera()).center;
    hand->localPosition = engine::Vec3{c.x, c.y, 0} + handOffset;
}

void DecorationHints::bind(engine::Binder<DecorationHints>& b) {
    b.field("decoration", &DecorationHints::decoration);
    b.field("hand", &DecorationHints::hand);
    b.field("openMark", &DecorationHints::openMark);
    b.field("handOffset", &DecorationHints::handOffset);
    b.field("doneMarks", &DecorationHints::doneMarks);
}

}  // namespace scenes
