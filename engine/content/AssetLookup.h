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

/// Asset names of one kind: the files below `folder` with `extension`, named
/// by their path below the folder without the extension ("chef/body").
std::vector<std::string> assetNames(const Assets& assets, const std::string& folder,
                                    const std::string& extension);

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
