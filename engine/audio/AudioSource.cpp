#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

/// The running engine's audio, or none (a source made outside an engine is silent and still).
AudioSystem* audio() {
    return Engine::exists() ? &Engine::get().audio() : nullptr;
}

}  // namespace

AudioSource::~AudioSource() {
    if (AudioSystem* a = audio())
        a->release(*this);
}

void AudioSource::playOneShot(const AudioClip* c, float volumeScale) {
    if (AudioSystem* a = audio())
        a->playOneShot(*this, c, volumeScale);
}

void AudioSource::play() {
    if (AudioSystem* a = audio())
        a->play(*this);
}

void AudioSource::stop() {
    if (AudioSystem* a = audio())
        a->stop(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* a = audio();
    return a && a->isPlaying(*this);
}

void AudioSource::applyVolume() {
    if (AudioSystem* a = audio())
        a->applyVolume(*this);
}

}  // namespace engine
