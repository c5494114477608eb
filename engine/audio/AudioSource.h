// An audio source on an object: one-shot clips that overlap, and one looping clip.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    /// Stops whatever the source still plays.
    ~AudioSource() override;

    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    /// Background music: its starts are reported as "music".
    bool isMusic = false;
    float volume = 1;  ///< 0 to 1

    /// Plays a clip once, on top of whatever this source already plays.
    void playOneShot(const AudioClip* c, float volumeScale = 1);
    /// Starts `clip` from its beginning (looping when `loop` is set), replacing what the source
    /// played; a clip that already plays starts over.
    void play();
    /// Stops the source's own clip.
    void stop();
    /// The source's own clip is sounding (in silent runs: would be sounding).
    bool isPlaying() const;
    /// Pushes a changed volume or mute to the sounds already playing.
    void applyVolume();

    /// The clip of the source's own sound while it plays, else null.
    const AudioClip* playingClip() const { return isPlaying() ? playing_ : nullptr; }
    /// One-shots played on this source so far, and the last of them.
    int oneShotCount() const { return oneShots_; }
    const AudioClip* lastOneShot() const { return lastOneShot_; }

  private:
    friend class AudioSystem;
    int channel_ = -1;  ///< mixer channel of the source's own clip
    // What the source plays, kept even without a device.
    const AudioClip* playing_ = nullptr;
    bool looping_ = false;
    double endsAt_ = 0;  ///< real seconds at which a single play ends
    int oneShots_ = 0;
    const AudioClip* lastOneShot_ = nullptr;
};

}  // namespace engine
