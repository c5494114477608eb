// (being written)
#include "engine/content/SceneLoader.h"
namespace engine {
std::vector<GameObject*> SceneLoader::build(Engine&, const nlohmann::json&, const std::string&) {
    return {};
}
void SceneLoader::applyCamera(Engine&, const nlohmann::json&) {}
GameObject* SceneLoader::instantiate(Engine&, const GameObject&, GameObject*) {
    return nullptr;
}
}  // namespace engine
