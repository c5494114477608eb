// The mixing scene's player for --autoplay: all fifteen steps, as a child
// plays them, then the next button.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playMixing(flow::autoplay::PlayContext& play);
}
