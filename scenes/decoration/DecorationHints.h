// The decoration scene's hints for a child who cannot read: a tapping hand
// on the next category to open, then on a choice in the open panel, and
// nothing while the panels slide (no button answers then). A glow behind the
// open category's button shows whose choices are out, and a tick stays on
// every category already opened.
// The arrow over the next button is the button's own child. It only reads
// the controller.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "scenes/decoration/DecorationScript.h"

namespace scenes {

class DecorationHints : public engine::Behaviour {
  public:
    engine::Ref<DecorationScript> decoration;
    engine::ObjRef hand;  ///< a UI image pointing up, drawn over the buttons
    /// A UI image beside the category buttons (their sibling), drawn behind them.
    engine::ObjRef openMark;
    /// Where the hand's centre sits from the centre of the button it shows
    /// (canvas units): below it, so the fingertip touches its lower edge.
    engine::Vec3 handOffset{40, -95, 0};
    /// One tick per category, on its button, shown once it was opened.
    std::vector<engine::ObjRef> doneMarks;

    void update() override;

    static void bind(engine::Binder<DecorationHints>& b);

  private:
    /// The button to press next, or null while nothing answers a touch.
    engine::GameObject* nextButtonToShow(const DecorationScript& d) const;
    void markOpenCategory(const DecorationScript& d);
};

}  // namespace scenes
