/*
 * Translates scene numbers to names and back through one table, so both directions agree.
 */
#include "flow/SceneNames.h"

#include <array>

namespace flow {
namespace {

// The index is the scene number, one less than the number in the name: 3 gives "4. Cashier Scene".
// A missing entry would be null and break both lookups.
constexpr std::array<const char*, kSceneCount> kSceneNames = {
    "1. Main Menu Scene", "2. Chef Dress Up Scene",    "3. Shopping Scene",
    "4. Cashier Scene",   "5. Cake Selection Scene",   "6. Mixing Scene",
    "7. Pouring Scene",   "8. Baking Scene",           "9. Cake Shaping Scene",
    "10. MiniGame Scene", "11. Doll Decoration Scene", "12. Final Scene",
};

}  // namespace

std::optional<std::string> sceneNameForNumber(int sceneNumber) {
    if (sceneNumber < 0 || sceneNumber >= kSceneCount)
        return std::nullopt;
    return std::string(kSceneNames[static_cast<std::size_t>(sceneNumber)]);
}

std::optional<int> sceneNumberForName(const std::string& sceneName) {
    for (int i = 0; i < kSceneCount; ++i)
        if (sceneName == kSceneNames[static_cast<std::size_t>(i)])
            return i;
    return std::nullopt;
}

}  // namespace flow
