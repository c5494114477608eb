// The main menu's player for --autoplay.
#pragma once

namespace flow::autoplay {
class PlayContext;
}

namespace frontend {

/// Answers what the menu asks on a first run (the grown-ups' consent panel,
/// declined; the privacy notice, dismissed) and presses play once the intro
/// has made it pressable.
bool playMainMenu(flow::autoplay::PlayContext& play);

}  // namespace frontend
