// The loading screen's player for --autoplay.
#pragma once

namespace flow::autoplay {

class PlayContext;

/// Nothing to touch: waits for the bar to fill and saves the full screen's picture.
bool playLoadingScreen(PlayContext& play);

/// Registers the players of the flow's own scenes (the loading screen).
void registerFlowScenePlayers();

}  // namespace flow::autoplay
