/*
 * Turns the command line into `Options`, then checks the combinations the parser is not told
 * about. Most values are written straight into `o`, so after an error it may be partly filled; the
 * size and the online/offline pair go through locals and are stored only once checked. An empty
 * result means go on, which keeps it distinct from exit status 0.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Frosting: a children's kitchen game"};
    cli.add_flag("--headless", o.headless, "No window and no audio; frames drawn into memory");
    cli.add_flag("--automation", o.automation,
                 "The automation protocol on standard input and output");
    cli.add_flag("--autoplay", o.autoplay, "The game plays itself from the main menu");
    cli.add_option("--scene", o.scene, "Open this scene first (a name)");
    std::string size;
    cli.add_option("--size", size, "Screen size WxH (default 1280x720)");
    cli.add_option("--prefs", o.prefsDir, "Keep the settings store in this folder");
    bool online = false, offline = false;
    cli.add_flag("--online", online, "Report internet reachability (default)");
    cli.add_flag("--offline", offline, "Report no internet");
    // Zero is refused here, so the field's 0, meaning no fixed time was given, can only come from
    // leaving the option out.
    cli.add_option("--fixed-dt", o.fixedDt, "Fixed frame time in seconds")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot-dir", o.screenshotDir,
                   "With --autoplay: save a picture of every finished scene here");
    cli.add_option("--frames", o.frames, "Run this many frames, then end (no automation)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--timing", o.timing,
                 "Report on standard error when the first frame was drawn (with --autoplay: frame "
                 "times and memory per scene)");
    cli.add_flag("--touch-relay", o.touchRelay,
                 "With --autoplay in the browser build: the player's presses go out to the page, "
                 "which sends them back as touches");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // `exit` prints the help or the error message and gives the matching status: 0 for --help,
        // nonzero for a bad option.
        return cli.exit(e);
    }
    if (online && offline) {
        std::fprintf(stderr, "--online and --offline exclude each other\n");
        return 2;
    }
    o.online = !offline;
    if (o.automation && o.autoplay) {
        std::fprintf(stderr, "--automation and --autoplay exclude each other\n");
        return 2;
    }
    if (o.touchRelay && !o.autoplay) {
        std::fprintf(stderr, "--touch-relay goes with --autoplay\n");
        return 2;
    }
    // Without --size the width and height already in `o` stay as they are.
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // Exactly three conversions must succeed: "1280x720" gives 3, "1280" gives 1, and
        // "1280x720p" gives 4 because `extra` catches the trailing character. Each side must lie
        // within 64 to 8192.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 ||
            (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--size wants WxH, for example 1280x720 (got '%s')\n",
                         size.c_str());
            return 2;
        }
        o.width = w;
        o.height = h;
    }
    return std::nullopt;
}

}  // namespace app
