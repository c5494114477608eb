// The baking scene's player for --autoplay: for each tin it opens the door
// (the first time), drags the tin in, closes the door, turns the dial along
// an arc to a mark and lets go, waits for the bell, opens the door and takes
// the baked tin out; then it presses the next button.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace scenes {
bool playBaking(flow::autoplay::PlayContext& play);
/// Turns the dial clockwise along an arc, by `degrees`, one small step a
/// frame, and lets go.
bool turnDial(flow::autoplay::PlayContext& play, float degrees);
}  // namespace scenes
