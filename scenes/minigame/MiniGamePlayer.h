// The mini game's player for --autoplay: it drags a projectile into the
// cradle, aims at where the moving target will be when the shot arrives,
// pulls, lets go, and goes on until the score bar is full.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playMiniGame(flow::autoplay::PlayContext& play);
}
