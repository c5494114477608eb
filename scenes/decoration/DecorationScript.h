// The doll cake decoration scene: a bar of six category buttons slides in;
// a category button slides its panel of choices out from under the bar (and
// the open one back in first); a choice goes on the doll at once and is kept
// for the final scene. Once `maxCount` different categories have been
// opened, the next button comes a second later. No pointer dispatch: the
// buttons drive everything, and the per-frame step only watches the count.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/FlagList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/RunState.h"
#include "flow/SceneController.h"

namespace scenes {

class DecorationScript : public flow::SceneController {
  public:
    /// The categories, in the order of the bar, the panels and `tapObjects`.
    enum Category { Lipstick = 0, Necklace, Crown, Hairstyle, Dress, Candle };
    static constexpr int kCategoryCount = 6;

    std::vector<engine::ObjRef> barButtons;  ///< one per category
    /// The choice buttons inside each category's panel.
    std::vector<engine::ObjRef> lipStickButtons, necklaceButtons, crownButtons, hairstyleButtons,
        dressButtons, candleButtons;
    std::vector<engine::ObjRef> scrollViewList;  ///< the panels, one per category
    engine::ObjRef scrollImage;                  ///< the bar holding the category buttons
    /// The doll's decoration objects, one per category.
    std::vector<engine::Ref<engine::SpriteRenderer>> tapObjects;
    /// The look of each choice, by choice index.
    std::vector<const engine::Sprite*> lipStickSprites, necklaceSprites, crownSprites,
        hairstyleSprites, dressSprites, candleSprites;
    /// The long back hair of hairstyles 0 and 1, and the short one of the rest.
    engine::Ref<engine::SpriteRenderer> backSide;
    engine::ObjRef backside1;
    std::vector<const engine::Sprite*> backSideSprite;
    /// Per category: its button pressed at least once.
    engine::FlagList pressed;
    /// Different categories after which the scene is done.
    int maxCount = kCategoryCount;
    /// The cake's own parts, drawn in the colour of the chosen flavour.
    std::vector<engine::Ref<engine::SpriteRenderer>> cakeParts;

    /// The last choice made in each category; -1 while none. Kept for the
    /// whole run: the final scene decorates the cake with them.
    static inline int& lipstickNum = flow::runState().decoration.lipstickNum;
    static inline int& necklaceNum = flow::runState().decoration.necklaceNum;
    static inline int& crownNum = flow::runState().decoration.crownNum;
    static inline int& hairstyleNum = flow::runState().decoration.hairstyleNum;
    static inline int& dressNum = flow::runState().decoration.dressNum;
    static inline int& candleNum = flow::runState().decoration.candleNum;

    /// Where the panels stand when open and when put away (world units).
    static constexpr engine::Vec3 kPanelShown{-3.34f, -0.01f, 0};
    static constexpr engine::Vec3 kPanelHidden{-8.45f, -0.01f, 0};
    /// Where the bar slides to when the scene starts.
    static constexpr engine::Vec3 kBarPlace{-5.58f, -0.13f, 0};

    void start() override;
    /// No pointer dispatch: only the completion count is watched.
    void update() override;

    /// Category button i (0 to 5) was pressed.
    void barButtonPressed(int i);
    void lipstickButtonPressed(int i) { choose(Lipstick, i); }
    void necklaceButtonPressed(int i) { choose(Necklace, i); }
    void crownButtonPressed(int i) { choose(Crown, i); }
    void hairstyleButtonPressed(int i) { choose(Hairstyle, i); }
    void dressButtonPressed(int i) { choose(Dress, i); }
    void candleButtonPressed(int i) { choose(Candle, i); }

    // --- read by the hints ---
    /// True while a panel is open (it stays so once the first one opened).
    bool panelOpen() const { return buttonPressed; }
    /// The category of the open panel.
    int openCategory() const { return index; }
    bool categoryOpened(int k) const { return pressed.at(static_cast<std::size_t>(k)); }
    /// True once a choice of the category was made in this visit.
    bool choiceMade(int k) const { return chosenHere.at(static_cast<std::size_t>(k)); }
    const std::vector<engine::ObjRef>& choiceButtons(int k) const;

    static void bind(engine::Binder<DecorationScript>& b);

  private:
    void choose(Category k, int i);
    const std::vector<const engine::Sprite*>& looksOf(Category k) const;
    static int& storedChoice(Category k);
    /// `maxCount` as the scene can reach it: 0 up to the number of categories.
    int neededCount() const;

    void setBarEnabled(bool on, int except = -1);
    void setChoicesEnabled(int k, bool on);
    /// Slides panel k to a world place over a second, then runs `done`.
    void slidePanel(int k, engine::Vec3 to, std::function<void()> done);
    /// Panel i is out: its choices and the other categories work again.
    void panelShown(int i);

    bool buttonPressed = false;  ///< a panel is open
    int index = 0;               ///< category of the open panel
    int counter = 0;             ///< different categories opened so far
    bool nextSceneStarted = false;
    engine::FlagList chosenHere;
};

}  // namespace scenes
