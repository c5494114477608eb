// The flavour scene's player for --autoplay: presses one flavour bottle,
// lets its celebration play, then presses the next button.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playFlavourSelection(flow::autoplay::PlayContext& play);
}
