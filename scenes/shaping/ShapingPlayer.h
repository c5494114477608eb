// The shaping scene's player for --autoplay: stacks the three cakes, rubs the
// knife back and forth over the stack until the cake is cut, dips it in the
// cream, rubs the cream on (back to the bowl whenever the blade runs dry),
// stands the doll on top, then presses the next button.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playCakeShaping(flow::autoplay::PlayContext& play);
}
