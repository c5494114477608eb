// The market's player for --autoplay: walks to the baking shelf and drags
// every good still on the list into the cart, walks to the fruit corner and
// fills one bag per kind of fruit still on the list (a bag onto the scale,
// the fruit into it, the full bag into the cart), then presses the next
// button. It starts from whatever state the scene is in.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playMarket(flow::autoplay::PlayContext& play);
}
