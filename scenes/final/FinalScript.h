// The final scene: the chef, dressed as the child chose in the dress-up
// scene, shows the doll cake decorated as chosen in the decoration scene.
// Each tap on the cake takes a bite out of it with a munch; after
// `numberOfTimesToEat` bites the home and replay buttons come. A bite mark is
// a copy of a sprite-mask template: it cuts a real hole in every cake sprite
// of its group, so the table shows through. Presses are the only touches it
// reads; the hints' hand hops over `biteSpots`, one bite after another.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/SceneController.h"

namespace scenes {

class FinalScript : public flow::SceneController {
  public:
    /// The doll cake's decorations, and the two back parts of the hair.
    engine::Ref<engine::SpriteRenderer> lipstick, necklace, crown, hairstyle, dress, candle;
    engine::Ref<engine::SpriteRenderer> backSide;
    engine::ObjRef backside1;
    /// The looks, by the index the decoration scene stores.
    std::vector<const engine::Sprite*> lipstickSprites, necklaceSprites, crownSprites,
        hairstyleSprites, dressSprites, candleSprites, backSideSprite;
    /// The chef's outfit parts and their looks, by the dress-up scene's index.
    engine::Ref<engine::SpriteRenderer> hat, apron, shirt, shoes;
    std::vector<const engine::Sprite*> hatSprite, apronSprite, shirtSprite, shoesSprite;
    /// The cake's own parts, drawn in the colour of the chosen flavour.
    std::vector<engine::Ref<engine::SpriteRenderer>> cakeParts;

    engine::Ref<engine::Collider2D> cake;  ///< the tap target
    engine::ObjRef spriteMask;             ///< the bite mark template, copied at each bite
    const engine::AudioClip* eat = nullptr;
    /// Bites after which the end buttons come.
    int numberOfTimesToEat = 5;
    engine::ObjRef homeButton, replayButton;
    /// Places on the cake the hints' hand shows, one after another bite.
    std::vector<engine::ObjRef> biteSpots;
    /// The celebrations of the end buttons.
    std::vector<const engine::AudioClip*> audioClipList;
    std::vector<const engine::AudioClip*> cheerUpSounds;  ///< may be empty
    std::vector<engine::Ref<engine::ParticleSystem>> effectPS, effect1PS;

    void start() override;
    /// Presses only; nothing while the game is paused under a pop-up.
    void update() override;
    void OnTouchBegin() override;

    /// Waits a second, then shows the home and replay buttons.
    engine::Routine nextScene();
    /// The celebrations, with `effectPS` and `effect1PS` (bound to the end buttons).
    void playSound();
    void playSound1();
    /// One random cheer now, if there is any.
    void cheerSound();

    /// Bites taken since the start or the last time the buttons were called.
    int bites() const { return counter; }

    static void bind(engine::Binder<FinalScript>& b);

  private:
    void decorateCake();
    void dressChef();
    void takeBite();
    void pointAtNextSpot();

    int counter = 0;
    std::size_t spot = 0;  ///< the bite spot the hand shows
};

}  // namespace scenes
