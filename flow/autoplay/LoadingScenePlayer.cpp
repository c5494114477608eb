#include "flow/autoplay/LoadingScenePlayer.h"

#include "flow/autoplay/ScenePlayer.h"

namespace flow::autoplay {

bool playLoadingScreen(PlayContext& play) {
    // The bar fills in game time (3⅓ s); the frame that finds it full leads on.
    if (!play.waitFor("LoadingScene.LoadingBar.fill", 1))
        return false;
    play.saveScenePicture();
    return true;
}

void registerFlowScenePlayers() {
    registerScenePlayer("LoadingScene", playLoadingScreen);
}

}  // namespace flow::autoplay
