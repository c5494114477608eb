// The decoration scene's player for --autoplay: opens every category in bar
// order, puts one of its choices on the doll, then presses the next button.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playDecoration(flow::autoplay::PlayContext& play);
}
