// Where the game's assets are: beside the executable in a build folder
// (`<bin>/assets`), or in the installed layout (`<prefix>/bin/frosting` with
// `<prefix>/share/frosting`). Both are found relative to the executable, so a
// build and an installed game work from any current folder.
#pragma once

#include <string>

namespace engine {

/// The assets folder for an executable in `executableDir` (with or without a
/// trailing slash): the first of the two layouts that holds a "scenes"
/// folder, else the build layout's path (the loader then reports what is missing).
std::string findAssetsFolder(const std::string& executableDir);

}  // namespace engine
