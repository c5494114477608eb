// (being written)
#include "engine/platform/Assets.h"
#include "engine/render/Animator.h"
namespace engine {
struct AnimationClip {};
struct ParticlePreset {};
Assets::Assets(std::string root) : root_(std::move(root)) {}
Assets::~Assets() = default;
std::optional<std::string> Assets::readFile(const std::string&) const {
    return std::nullopt;
}
bool Assets::exists(const std::string&) const {
    return false;
}
const Sprite* Assets::sprite(const std::string&) {
    return nullptr;
}
const AudioClip* Assets::clip(const std::string&) {
    return nullptr;
}
const AnimationClip* Assets::animation(const std::string&) {
    return nullptr;
}
const ParticlePreset* Assets::particlePreset(const std::string&) {
    return nullptr;
}
TTF_Font* Assets::font(const std::string&, int) {
    return nullptr;
}
const Sprite* Assets::white() {
    return nullptr;
}
}  // namespace engine
