// The final scene's player for --autoplay: takes bites all over the cake
// until the end buttons come, then presses home.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playFinal(flow::autoplay::PlayContext& play);
}
