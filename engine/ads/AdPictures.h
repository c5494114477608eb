// The pictures of the stand-in advertising network: a banner strip and a
// card with its close button, each drawn once per screen size into a texture
// of its own part of the screen. They are drawn pixel by pixel, which takes
// a while, so the network makes them when an advertisement is requested,
// well before the frame that shows it.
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

/// A rectangle of whole screen pixels.
struct PixelArea {
    int x = 0, y = 0, w = 0, h = 0;
};

class AdPictures {
  public:
    AdPictures() = default;
    ~AdPictures();
    AdPictures(const AdPictures&) = delete;
    AdPictures& operator=(const AdPictures&) = delete;

    /// Made on the first ask for the current screen size and kept; null in
    /// runs without a renderer.
    const Sprite* banner(Engine& engine);
    const Sprite* card(Engine& engine, bool rewarded);
    /// The picture will be needed: `makeWanted` makes it ahead, and again
    /// whenever the screen changes size.
    void wantBanner() { wantBanner_ = true; }
    void wantCard(bool rewarded) { (rewarded ? wantRewardedCard_ : wantCard_) = true; }
    /// Makes one wanted picture that is missing (each takes a while, so one
    /// a frame); false when none was missing.
    bool makeWanted(Engine& engine);
    /// The picture if it is already made for the current screen, else null.
    const Sprite* madeBanner() const { return banner_.texture ? &banner_ : nullptr; }
    const Sprite* madeCard(bool rewarded) const {
        const Sprite& s = rewarded ? rewardedCard_ : card_;
        return s.texture ? &s : nullptr;
    }
    /// Where the last asked-for pictures lie on the screen, in pixels.
    ScreenRect bannerRect() const;
    ScreenRect cardRect() const;
    /// The colour laid over the whole screen under the card.
    static Color dimming();

  private:
    void fitScreen(Engine& engine);
    void release();
    Sprite banner_, card_, rewardedCard_;
    int width_ = 0, height_ = 0;
    bool wantBanner_ = false, wantCard_ = false, wantRewardedCard_ = false;
};

}  // namespace engine::ads
