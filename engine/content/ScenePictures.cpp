#include "engine/content/ScenePictures.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/platform/Assets.h"

namespace engine {
namespace {

/// Where a name may lead: a picture, a sound, or a file of more content to read.
class Collector {
  public:
    explicit Collector(Assets& assets) : assets_(assets) {}

    void walk(const nlohmann::json& value) {
        if (value.is_string()) {
            look(value.get_ref<const std::string&>());
        } else if (value.is_array() || value.is_object()) {
            for (const auto& v : value)
                walk(v);
        }
    }

    std::set<std::string> pictures;
    std::set<std::string> clips;

  private:
    void look(const std::string& name) {
        if (name.empty() || name.size() > 200 || !seen_.insert(name).second)
            return;
        if (assets_.listed("art/" + name + ".png")) {
            pictures.insert(name);
            return;
        }
        if (assets_.listed("sounds/" + name + ".ogg")) {
            clips.insert(name);
            return;
        }
        // Content that names more pictures: prefabs, animation clips, effects,
        // named bare ("breathe") or with their folder ("effects/sparkle", as
        // particle presets are).
        for (const char* folder : {"prefabs/", "animations/", "effects/"}) {
            const bool withFolder = name.rfind(folder, 0) == 0;
            if (const std::string file = (withFolder ? "" : folder) + name + ".json";
                !assets_.listed(file)) {
                continue;
            } else if (auto text = assets_.readFile(file)) {
                const auto doc = nlohmann::json::parse(*text, nullptr, false);
                if (!doc.is_discarded())
                    walk(doc);
            }
        }
    }

    Assets& assets_;
    std::set<std::string> seen_;
};

}  // namespace

SceneContent sceneContent(const nlohmann::json& scene, Assets& assets) {
    Collector c(assets);
    c.walk(scene);
    return {std::move(c.pictures), std::move(c.clips)};
}

}  // namespace engine
