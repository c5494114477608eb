// The checkout's player for --autoplay: scans every tag, pays with the PIN,
// takes the receipt and presses the next button, all through the pointer.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {

bool playCashier(flow::autoplay::PlayContext& play);

}  // namespace scenes
