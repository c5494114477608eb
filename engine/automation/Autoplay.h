// Where the game's autoplay player plugs in. The engine and the executable
// know only these two hooks; the game fills them in when it registers its
// behaviours, so everything still builds and runs while a player is missing.
//
//     engine::automation::autoplayHooks().playGame =
//         [](engine::automation::Driver& d, const engine::automation::AutoplayOptions& o) {
//             ...  // menu to eaten cake and back, through d's commands
//             return 0;
//         };
//
// Both hooks drive the game only through the Driver they are given, so a
// windowed run can pace and show every frame, and can end the run (window
// closed): from then on every frame-running command answers "ok": false, and
// a player should return soon after.
#pragma once

#include <functional>
#include <string>

namespace engine::automation {

class Driver;

struct AutoplayOptions {
    std::string screenshotDir;  ///< empty: no pictures; else one PNG per finished scene
};

struct AutoplayHooks {
    /// Plays the game from the active scene to the eaten cake and back to the
    /// menu; answers the exit status (0 when it got there).
    std::function<int(Driver&, const AutoplayOptions&)> playGame;
    /// Plays the active scene from wherever it stands to its end (its next
    /// scene requested); false with the reason when it cannot.
    std::function<bool(Driver&, std::string* why)> finishScene;
};

/// The process's hooks (empty until the game fills them in).
AutoplayHooks& autoplayHooks();

}  // namespace engine::automation
