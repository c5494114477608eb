// The mixing scene. Fifteen guided steps make the batter in the bowl: the
// shovel scoops flour from the sack and tips it in, the spoon does the same
// with sugar, the eggs are knocked on the rim and broken one by one, the milk
// is poured, the knife cuts the butter slice by slice and the slices go in,
// the lid comes off the flavour bottle and the flavour pours in its own
// colour, a fruit is chosen on the fruit bar and its plate is tipped in, and
// the mixer is pushed to and fro until the batter is smooth. After each task
// its tools leave, the next ones slide in and the task effect plays over the
// bowl; at the end the celebration plays and the next button comes.
//
// The touch handlers are in MixingScript.cpp; what follows each drop, by group
// of tasks, in MixingFlourSugar.cpp, MixingEggsButter.cpp,
// MixingFlavourFruit.cpp and MixingMixer.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "flow/SceneController.h"

namespace scenes {

class MixingScript : public flow::SceneController {
  public:
    // --- tools and containers (the scene places them; the code slides them in and out) ---
    engine::ObjRef shovel;          ///< object name "shovel"; own sprite and children 0 and 1
    engine::ObjRef shovelFlour;     ///< the heap on the shovel
    engine::ObjRef shovelCollider;  ///< the part of the shovel tested against its targets
    engine::ObjRef spoon;           ///< object name "spoon"; own sprite and child 0
    engine::ObjRef spoonCollider;
    engine::ObjRef spoonSugar;
    engine::ObjRef knife;       ///< object name "knife"
    engine::ObjRef blade;       ///< must meet the slice to be cut
    float minY = -1, maxY = 0;  ///< the knife's range in cut mode; minY completes a cut
    float minX = -1, maxX = 1;  ///< the mixer's range while mixing
    engine::ObjRef flourSack, sugarPot, eggsPack;
    engine::ObjRef flour;     ///< the flour in the sack: the shovel's target
    engine::ObjRef sugar;     ///< the sugar in the pot: the spoon's target
    engine::ObjRef milkPack;  ///< object name "milk"
    engine::ObjRef butter;
    std::vector<engine::ObjRef> eggs;  ///< any may be taken; a broken egg leaves the list
    /// The uncut slices drawn on the block, in cutting order.
    std::vector<engine::ObjRef> butterSlices;
    /// The cut slices, one per uncut slice in the same order, hidden until cut.
    std::vector<engine::ObjRef> butterSlicesR;
    /// The same cut slices; `resetValue` refills `butterSlicesR` from it.
    std::vector<engine::ObjRef> butterSlicesR1;
    engine::ObjRef flavourBottle;  ///< object name "flavourBottle"
    /// The bottle's picture per flavour, by the flavour scene's choice.
    std::vector<const engine::Sprite*> flavourBottleSprite;
    /// Entry 0: the bottle's lid, under a parent object until it comes off.
    std::vector<engine::ObjRef> ingredientsLid;
    /// Entry 0: the name of the lid's animation state that opens it.
    std::vector<std::string> lidAnim;
    engine::ObjRef eggCrack;        ///< the broken shell, shown where an egg breaks
    engine::ObjRef eggYoke;         ///< the yolk that falls into the bowl
    engine::ObjRef beatingMixture;  ///< the unmixed contents: height 1 to 0 while mixing
    engine::ObjRef mixture;         ///< the smooth batter: height 0 to 1 while mixing
    /// Plates by fruit index: 0 banana, 1 apple, 2 mango, 3 strawberry, 4 cherry.
    std::vector<engine::ObjRef> fruitPlate;
    std::vector<const engine::Sprite*> banana, apple, mango, strawberry, cherry;
    engine::ObjRef bowl;  ///< every task's target; the task effect plays here
    /// The ingredients' pictures in the bowl, in arrival order; entry 0 is always
    /// the current ingredient's.
    std::vector<engine::ObjRef> ingredientsInBowl;
    engine::ObjRef whiskMachine;  ///< the mixer; object name "Mixier (4)"
    engine::ObjRef whisk;         ///< must meet the bowl

    // --- sounds and effects, consumed from the front as the tasks go by ---
    /// Flour pour loop, sugar pour loop, the egg's knock, the egg breaking, milk pour loop.
    std::vector<const engine::AudioClip*> audioClipList;
    const engine::AudioClip* whiskSound = nullptr;
    const engine::AudioClip* lidOffSound = nullptr;
    /// Flour, sugar, milk and flavour streams.
    std::vector<engine::Ref<engine::ParticleSystem>> effectPS;
    /// The falling fruit, by fruit index.
    std::vector<engine::Ref<engine::ParticleSystem>> fruitEffectPS;

    // --- hints ---
    /// At the flour, at the sugar, at the butter.
    std::vector<engine::ObjRef> indicators;
    engine::ObjRef bowlIndicator;  ///< shown while something bound for the bowl is held
    std::vector<engine::ObjRef> lidIndicators;

    // --- the fruit bar ---
    engine::ObjRef scrollImage;                           ///< the bar, moved by its local position
    std::vector<engine::Ref<engine::Button>> barButtons;  ///< button i chooses fruit i
    bool buttonPressed = false;                           ///< the first plate has been brought in

    void start() override;
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;

    /// Refills `butterSlicesR` from `butterSlicesR1`.
    void resetValue();
    /// A fruit button: brings plate i in (or swaps it for the one on the table).
    void fruitOptionPressed(int i);

    static void bind(engine::Binder<MixingScript>& b);

  private:
    friend class MixingHints;  // reads the task flags to point at what comes next

    /// Brings the shovel to its resting place.
    void slideShovelIn(float seconds);

    // --- touches ---
    /// Picks up `item` the usual way; for a group, the whole group's animations stop.
    void pickUpItem(engine::GameObject& item, const std::vector<engine::ObjRef>* group = nullptr);
    void pickUpKnife();
    void pickUpMixer();
    void touchLid();
    /// One line of the drop table: when the two bounds meet, the item is let go
    /// and moves to `to` over `seconds`, then `continuation` runs.
    bool tryDrop(engine::GameObject& item, const engine::GameObject* target,
                 const engine::GameObject* itemBounds, engine::Vec3 to, float seconds,
                 void (MixingScript::*continuation)(engine::GameObject&),
                 const std::function<void()>& onHit);
    /// Carries the drop table out for the held item; true when the frame is used up.
    bool runDropTable(engine::GameObject& item);

    // --- flour and sugar ---
    void flourScoop(engine::GameObject& tool);
    void flourPour(engine::GameObject& tool);
    void sugarScoop(engine::GameObject& tool);
    void sugarPour(engine::GameObject& tool);
    engine::Routine halt();
    engine::Routine stopCode();
    engine::Routine halt1();
    engine::Routine stopCode1();
    void flourPoured();
    void sugarPoured();

    // --- eggs, milk and butter ---
    void eggBreak(engine::GameObject& egg);
    void eggBroken(engine::GameObject& egg);
    void milkPour(engine::GameObject& pack);
    engine::Routine halt2();
    void milkPoured();
    void knifePlacing(engine::GameObject& knife);
    void cuttingStep(engine::GameObject& knife);
    void butterSlice(engine::GameObject& slice);
    void sliceInBowl(engine::GameObject& slice);

    // --- lid, flavour and fruit ---
    engine::Routine lidOff();
    void flavourPour(engine::GameObject& bottle);
    engine::Routine halt3();
    void flavourPoured();
    void plateArrived(int i);
    void setBarButtons(bool usable, int except = -1);
    void fruitPour(engine::GameObject& plate);
    engine::Routine halt4();
    void fruitPoured();

    // --- mixer and the end ---
    void mixerPlacing(engine::GameObject& mixer);
    void mixingStep(engine::GameObject& mixer);
    void mixerDone();

    /// One of the scene's own indicators, through the hints (hidden while touches wait).
    void indicate(const engine::ObjRef& indicator, bool on);
    /// The task effect and the chime at the bowl.
    void completeAtBowl();
    /// Removes the first entry of a list the tasks consume, if any.
    template <class T>
    static void dropFront(std::vector<T>& list) {
        if (!list.empty())
            list.erase(list.begin());
    }
    /// The sprite list of fruit i, or null.
    const std::vector<const engine::Sprite*>* fruitSprites(int i) const;

    engine::Vec3 prePosition;  ///< the current tool's resting place
    engine::Vec3 eggPosition;  ///< the yolk's resting place
    bool once = false;         ///< the whisk loop has started during this hold
    bool useShovel = false, useSpoon = false, addEggs = false, addMilk = false, useKnife = false;
    bool pourFlour = false, pourSugar = false, cutSlice = false, addButter = false;
    bool takeLidOff = false, pourFlavour = false, useMachine = false, mixIngredients = false;
    float a = 1, b = 0;  ///< heights of the unmixed contents and of the batter
    int index = 0;       ///< fruit index of the plate on the table
    int num = 0;         ///< fruit pieces moved in the current plate pour
    bool addFruit = false;
    engine::ObjRef pouringPlate;      ///< the plate `halt4` empties
    engine::TweenHandle shovelSlide;  ///< the shovel coming in at the start
    bool slideInterrupted = false;    ///< the shovel was taken before it came to rest
};

}  // namespace scenes
