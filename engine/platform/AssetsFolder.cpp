/*
 * Tries the build layout first, then the installed one, and returns the chosen path with its ".."
 * steps folded away.
 */
#include "engine/platform/AssetsFolder.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace engine {

std::string findAssetsFolder(const std::string& executableDir) {
    const std::filesystem::path bin(executableDir.empty() ? "." : executableDir);
    const std::array<std::filesystem::path, 2> candidates = {
        bin / "assets",
        bin / ".." / "share" / "frosting",
    };
    for (const auto& dir : candidates) {
        // With an error code, a folder that is missing or cannot be examined counts as no match
        // instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(dir / "scenes", ec))
            return dir.lexically_normal().string();
    }
    return candidates[0].lexically_normal().string();
}

}  // namespace engine
