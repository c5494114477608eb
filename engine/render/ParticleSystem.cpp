// (being written)
#include "engine/render/ParticleSystem.h"
namespace engine {
void ParticleSystem::play() {
    emitting_ = true;
}
void ParticleSystem::stop() {
    emitting_ = false;
}
void ParticleSystem::advance(float) {}
void ParticleSystem::emit(int) {}
}  // namespace engine
