// The pouring scene's player for --autoplay: drags the bowl onto each tin in
// turn, waits for the pour, then presses the next button.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playPouring(flow::autoplay::PlayContext& play);
}
