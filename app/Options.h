// The executable's command-line options.
#pragma once

#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool automation = false;
    bool autoplay = false;
    std::string scene;  ///< empty: the usual first scene
    int width = 1280, height = 720;
    std::string prefsDir;  ///< empty: the player's own folder (a fresh one in automation runs)
    bool online = true;
    float fixedDt = 0;  ///< 0: real clock (1/60 s in automation runs)
    std::string screenshotDir;
    long long frames = 0;  ///< above 0: run that many frames, then end (benchmarks, smoke runs)
    bool timing = false;   ///< report start-up timing on standard error
    /// With autoplay in a browser: the player's pointer goes out as touches
    /// that the page delivers (web/pre.js), not into the game directly.
    bool touchRelay = false;
};

/// Parses the options; an exit status when the program should stop now
/// (after --help, or with an error already printed).
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
