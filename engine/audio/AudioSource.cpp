// (being written)
#include "engine/audio/AudioSource.h"
namespace engine {
AudioSource::~AudioSource() = default;
void AudioSource::playOneShot(const AudioClip*, float) {}
void AudioSource::play() {}
void AudioSource::stop() {}
bool AudioSource::isPlaying() const {
    return false;
}
void AudioSource::applyVolume() {}
}  // namespace engine
