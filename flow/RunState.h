// What the game remembers for one run, across scene loads: the child's choices
// in the dress-up, flavour and decoration scenes, the game-wide flags, the mini
// game's score and the scene the loading screen is asked for. Nothing here is
// saved; one reset starts a fresh run (each test does).
//
// The scene classes keep their well-known names for these values
// (`DressingScript.hatNum`, `FlavourSelection.choice`, `GameManager.showAds`,
// ...) as static references into this one object, so the automation protocol
// and outside scripts read and write them by those names.
#pragma once

#include "engine/scene/GameObject.h"

namespace flow {

/// Index of the chosen outfit per slot; -1 while a slot was never dressed.
struct DressUpChoices {
    int hatNum = -1;
    int shirtNum = -1;
    int apronNum = -1;
    int shoesNum = -1;
};

/// Index of the chosen look per decoration category; -1 while never chosen.
struct DecorationChoices {
    int lipstickNum = -1;
    int necklaceNum = -1;
    int crownNum = -1;
    int hairstyleNum = -1;
    int dressNum = -1;
    int candleNum = -1;
};

/// The flags every scene may read (see GameManager for their meaning).
struct GameFlags {
    bool showAds = false;
    bool rateUsActive = false;
    bool showPopUp = true;
    bool mobAdsInitialized = false;
    bool isBannerHide = false;
};

/// The front end's values for the run.
struct FrontEndState {
    /// The background music kept across scene loads (`MainMenuScript.bgMusic`).
    engine::ObjRef bgMusic;
    /// Menu visits left before the rate-us pop-up (`RateUsScript.iterationCounter`).
    int rateUsCounter = 0;
};

/// Values that one scene's classes share for the whole run; a scene that
/// needs one adds it here, under the name its class shows it by.
struct SceneStatics {
    /// The market's walking right is possible (`CamraController.pressFront`).
    bool pressFront = false;
};

struct RunState {
    DressUpChoices dressUp;
    /// The chosen flavour: 0 strawberry, 1 chocolate, 2 pistachio, 3 blueberry.
    int flavourChoice = 0;
    DecorationChoices decoration;
    GameFlags flags;
    /// The mini game's score bar, 0 to 1.
    float miniGameScore = 0;
    /// The scene number the loading screen loads next.
    int pendingScene = 0;
    FrontEndState frontEnd;
    SceneStatics scenes;
};

/// The one run state of the process.
RunState& runState();

/// Back to a fresh run: every value above to its initial value.
void resetRunState();

}  // namespace flow
