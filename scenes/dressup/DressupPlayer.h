// The dress-up scene's player for --autoplay: drags one choice of every slot
// onto the chef, then presses the next button.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playDressUp(flow::autoplay::PlayContext& play);
}
