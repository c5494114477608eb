// The pictures of the stand-in advertising network: a banner strip and a
// full-screen card with its close button, each drawn once per screen size
// into a screen-sized texture (transparent where it shows nothing) so the
// overlay pass can lay it over the whole screen.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace engine {
class Engine;
}

namespace engine::ads {

/// Where things sit on a screen of w x h pixels.
struct AdLayout {
    ScreenRect banner;  ///< the strip at the top
    ScreenRect card;    ///< the card in the middle of the dimmed screen
    ScreenRect close;   ///< the close button's touch area (generous)
    float closeRadius = 0;
};
AdLayout adLayout(int width, int height);

class AdPictures {
  public:
    AdPictures() = default;
    ~AdPictures();
    AdPictures(const AdPictures&) = delete;
    AdPictures& operator=(const AdPictures&) = delete;

    /// Null in runs without a renderer.
    const Sprite* banner(Engine& engine);
    const Sprite* card(Engine& engine, bool rewarded);

  private:
    void fitScreen(Engine& engine);
    void release();
    Sprite banner_, card_, rewardedCard_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::ads
