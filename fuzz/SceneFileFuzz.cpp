// Any bytes as a scene file: the loader either builds the scene or refuses it
// with a content error, and a refusal leaves nothing half-built behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/SceneLoader.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = fuzz::sharedEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded())
        return 0;  // the JSON reader's own refusal; not this target's subject
    const std::size_t before = e.world().objects().size();
    try {
        for (engine::GameObject* root : engine::SceneLoader::build(e, doc, "fuzz.json"))
            e.world().destroy(root);
    } catch (const engine::ContentError&) {
        if (e.world().objects().size() != before)
            std::abort();  // a refused scene left objects behind
    }
    e.world().flushDestroyed();
    return 0;
}
