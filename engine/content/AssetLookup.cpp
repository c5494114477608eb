/*
 * Checks the asset names, sorting layers and choice words that content files give, and turns them
 * into loaded assets, names or indexes. A finder reads the name, confirms that its file exists,
 * and only then asks Assets to load it, so a wrong name and an unloadable file are reported
 * differently. Wrong names go to Where::fail with a suggestion drawn from the names that do exist,
 * gathered by walking the asset folder.
 */
#include "engine/content/AssetLookup.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/Assets.h"
#include "engine/render/SortingLayers.h"

namespace engine::content {
namespace fs = std::filesystem;

std::vector<std::string> assetNames(const Assets& assets, const std::string& folder,
                                    const std::string& extension) {
    std::vector<std::string> out;
    const fs::path root = fs::path(assets.root()) / folder;
    std::error_code ec;
    // The error code keeps the walk from throwing: a missing folder gives an empty list, and an
    // error midway ends the walk with the names found so far.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != extension)
            continue;
        // Names are relative to the folder, use '/' and lose only their last extension: a/b.c.json
        // under the folder becomes a/b.c.
        fs::path rel = fs::relative(it->path(), root);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

bool assetExists(const Assets& assets, const AssetKind& kind, const std::string& name) {
    // A kind named from the root already has its folder in the name, so adding it again would look
    // in the wrong place. The extension is appended as it stands and must include its dot.
    const std::string file = kind.namedFromRoot ? name : std::string(kind.folder) + "/" + name;
    return assets.exists(file + kind.extension);
}

std::string assetSuggestion(const Assets& assets, const AssetKind& kind, const std::string& name) {
    std::vector<std::string> names = assetNames(assets, kind.folder, kind.extension);
    // The walk gives names without the folder; it is put back here so that candidates have the
    // same form as the name being compared.
    if (kind.namedFromRoot)
        for (auto& n : names)
            n = std::string(kind.folder) + "/" + n;
    return didYouMean(name, names);
}

namespace {

/// The name content gives at `field`, once it names a file of that kind.
std::string existingName(const Assets& assets, const AssetKind& kind, const Json& j, const Where& w,
                         const std::string& field) {
    const std::string name = readString(j, w, field);
    if (!assetExists(assets, kind, name))
        w.fail(field, std::string("no ") + kind.noun + " named '" + name + "'" +
                          assetSuggestion(assets, kind, name));
    return name;
}

}  // namespace

const Sprite* findSprite(Assets& assets, const Json& j, const Where& w, const std::string& field) {
    // Existence is settled here, so a null from the load below means the file is there but
    // unusable.
    const std::string name = existingName(assets, kSprites, j, w, field);
    const Sprite* s = assets.sprite(name);
    if (!s)
        w.fail(field, "sprite '" + name + "' cannot be loaded");
    return s;
}

const AudioClip* findClip(Assets& assets, const Json& j, const Where& w, const std::string& field) {
    const std::string name = existingName(assets, kClips, j, w, field);
    const AudioClip* c = assets.clip(name);
    if (!c)
        w.fail(field, "clip '" + name + "' cannot be loaded");
    return c;
}

const AnimationClip* findAnimation(Assets& assets, const Json& j, const Where& w,
                                   const std::string& field) {
    const std::string name = existingName(assets, kAnimations, j, w, field);
    const AnimationClip* a = assets.animation(name);
    if (!a)
        w.fail(field, "animation '" + name + "': animations/" + name + ".json is malformed");
    return a;
}

const ParticlePreset* findEffect(Assets& assets, const Json& j, const Where& w,
                                 const std::string& field) {
    const std::string name = readString(j, w, field);
    // rfind from position 0 tests only the start of the name: "effects/smoke" passes, while
    // "smoke" and "my/effects/smoke" are refused before any file is looked up.
    if (name.rfind("effects/", 0) != 0 || !assetExists(assets, kEffects, name))
        w.fail(field, "no effect named '" + name + "'" + assetSuggestion(assets, kEffects, name));
    const ParticlePreset* p = assets.particlePreset(name);
    if (!p)
        w.fail(field, "effect '" + name + "': " + name + ".json is malformed");
    return p;
}

std::string findLayer(const Json& j, const Where& w, const std::string& field) {
    const std::string name = readString(j, w, field);
    // Without a layers file every name sorts as the first layer; nothing to check against.
    if (!SortingLayers::names().empty() && !SortingLayers::contains(name))
        w.fail(field, "no sorting layer named '" + name + "'" +
                          didYouMean(name, SortingLayers::names()) + "; layers are " +
                          joinNames(SortingLayers::names()));
    return name;
}

// Answers the position of the word in choices, so callers depend on the order of that list: "b" in
// {"a", "b", "c"} gives 1. The match is exact, case included, and a repeated word gives its first
// position.
std::size_t readChoice(const Json& j, const std::vector<std::string>& choices, const Where& w,
                       const std::string& field) {
    const std::string word = readString(j, w, field);
    auto it = std::find(choices.begin(), choices.end(), word);
    if (it == choices.end())
        w.fail(field,
               "'" + word + "' is not one of " + joinNames(choices) + didYouMean(word, choices));
    return static_cast<std::size_t>(it - choices.begin());
}

}  // namespace engine::content
