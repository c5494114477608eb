// (being written)
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSource.h"
namespace engine {
AudioSystem::~AudioSystem() = default;
bool AudioSystem::open(bool) {
    return false;
}
void AudioSystem::close() {}
void AudioSystem::playOneShot(AudioSource&, const AudioClip*, float) {}
void AudioSystem::play(AudioSource&) {}
void AudioSystem::stop(AudioSource&) {}
bool AudioSystem::isPlaying(const AudioSource&) const {
    return false;
}
void AudioSystem::applyVolume(AudioSource&) {}
void AudioSystem::release(AudioSource&) {}
}  // namespace engine
