// The play order: scene numbers 0..11 and the scene each one loads, and the
// loading scene that stands between any two of them.
#pragma once

#include <optional>
#include <string>

namespace flow {

inline constexpr int kSceneCount = 12;
inline constexpr const char* kLoadingSceneName = "LoadingScene";
inline constexpr int kMainMenuSceneNumber = 0;

/// The scene a scene number loads; nothing for a number outside 0..11.
std::optional<std::string> sceneNameForNumber(int sceneNumber);
/// The scene number of a play scene; nothing for any other name (the loading scene included).
std::optional<int> sceneNumberForName(const std::string& sceneName);

}  // namespace flow
