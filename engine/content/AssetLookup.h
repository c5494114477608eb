// Content's names for assets, checked: each lookup returns the loaded asset
// or raises the ContentError for the value, with the nearest existing name.
#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentReader.h"

namespace engine {
class Assets;
struct AnimationClip;
struct ParticlePreset;
}  // namespace engine

namespace engine::content {

/// How content names one kind of asset: by the path of its file below
/// `folder` without `extension` ("chef/body"), or, for kinds named from the
/// assets root, by the path including the folder ("effects/sparkle").
struct AssetKind {
    const char* noun;  ///< for messages: "sprite"
    const char* folder;
    const char* extension;
    bool namedFromRoot = false;
};
inline constexpr AssetKind kSprites{"sprite", "art", ".png"};
inline constexpr AssetKind kClips{"clip", "sounds", ".ogg"};
inline constexpr AssetKind kAnimations{"animation", "animations", ".json"};
inline constexpr AssetKind kEffects{"effect", "effects", ".json", true};
inline constexpr AssetKind kFonts{"font", "fonts", ".ttf", true};
inline constexpr AssetKind kPrefabs{"prefab", "prefabs", ".json"};

/// Asset names of one kind: the files below `folder` with `extension`, named
/// by their path below the folder without the extension ("chef/body").
std::vector<std::string> assetNames(const Assets& assets, const std::string& folder,
                                    const std::string& extension);
/// True when the name content gives names a file of that kind.
bool assetExists(const Assets& assets, const AssetKind& kind, const std::string& name);
/// " (did you mean 'x'?)" for the existing name of that kind nearest to `name`, or "".
std::string assetSuggestion(const Assets& assets, const AssetKind& kind, const std::string& name);

const Sprite* findSprite(Assets& assets, const Json& name, const Where& w,
                         const std::string& field);
const AudioClip* findClip(Assets& assets, const Json& name, const Where& w,
                          const std::string& field);
const AnimationClip* findAnimation(Assets& assets, const Json& name, const Where& w,
                                   const std::string& field);
const ParticlePreset* findEffect(Assets& assets, const Json& name, const Where& w,
                                 const std::string& field);
/// A sorting layer named in content/layers.json.
std::string findLayer(const Json& name, const Where& w, const std::string& field);
/// One of a fixed set of words ("dynamic", "kinematic", "static").
std::size_t readChoice(const Json& value, const std::vector<std::string>& choices, const Where& w,
                       const std::string& field);

}  // namespace engine::content
