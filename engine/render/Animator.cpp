// (being written)
#include "engine/render/Animator.h"
namespace engine {
void Animator::play(const std::string& s) {
    current_ = lastPlayed_ = s;
    time_ = 0;
}
void Animator::advance(float dt) {
    time_ += dt;
}
VisualOffset Animator::visual() const {
    return {};
}
}  // namespace engine
