// An audio source on an object: one-shot clips that overlap, and one looping clip.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    /// Background music: its starts are reported as "music".
    bool isMusic = false;
    float volume = 1;

    /// Plays a clip once, on top of whatever this source already plays.
    void playOneShot(const AudioClip* c, float volumeScale = 1);
    /// Starts `clip` from its beginning (looping when `loop` is set), replacing what the source
    /// played.
    void play();
    /// Stops the source's own clip.
    void stop();
    bool isPlaying() const;
    /// Pushes a changed volume or mute to the sounds already playing.
    void applyVolume();

  private:
    friend class AudioSystem;
    int channel_ = -1;  ///< mixer channel of the source's own clip
};

}  // namespace engine
