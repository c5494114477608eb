// Audio on SDL_mixer: overlapping one-shots, one loop per source, volumes.
// Without a device the game runs silent (logged once) and still records what
// it would have played, for the automation protocol's `sounds` command.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioSource;
struct AudioClip;

struct SoundEvent {
    std::string kind;  ///< "effect", "loop", "stopLoop" or "music"
    std::string clip;  ///< empty when none
    std::string source;
};

class AudioSystem {
  public:
    ~AudioSystem();
    /// Opens the device; false (silent mode) when there is none or it is not wanted.
    bool open(bool wanted);
    bool isOpen() const { return open_; }
    void close();

    void playOneShot(AudioSource& src, const AudioClip* clip, float volumeScale);
    void play(AudioSource& src);
    void stop(AudioSource& src);
    bool isPlaying(const AudioSource& src) const;
    void applyVolume(AudioSource& src);
    /// A source is going away: its channels stop.
    void release(AudioSource& src);

    std::vector<SoundEvent>& events() { return events_; }

  private:
    bool open_ = false;
    std::vector<SoundEvent> events_;
};

}  // namespace engine
