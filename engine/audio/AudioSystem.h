// Audio on SDL_mixer: overlapping one-shots, one loop per source, volumes.
// Without a device the game runs silent (logged once) and still records what
// it would have played, for the automation protocol's `sounds` command; the
// sources keep their playing state as if the sound were heard.
#pragma once

#include <functional>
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
    /// Mixer channels: enough for a loop, the music and a burst of effects at once.
    static constexpr int kChannels = 24;
    /// The record keeps at most this many events (the oldest go first), so a
    /// long run that nobody reads does not grow without end.
    static constexpr std::size_t kMaxEvents = 10000;

    ~AudioSystem();
    /// Opens the device; false (silent mode) when there is none or it is not wanted.
    bool open(bool wanted);
    bool isOpen() const { return open_; }
    /// Why the last `open` found no device (empty when it was not wanted).
    const std::string& whyClosed() const { return whyClosed_; }
    void close();

    /// Plays a clip once on top of what the source plays; a null clip plays nothing.
    void playOneShot(AudioSource& src, const AudioClip* clip, float volumeScale);
    /// Starts the source's clip from its beginning (looping when the source
    /// loops), replacing what it played; the same clip starts over.
    void play(AudioSource& src);
    /// Stops the source's own clip; recorded as "stopLoop" even when nothing played.
    void stop(AudioSource& src);
    bool isPlaying(const AudioSource& src) const;
    void applyVolume(AudioSource& src);
    /// A source is going away: its channels stop.
    void release(AudioSource& src);

    std::vector<SoundEvent>& events() { return events_; }

    /// Asked to decode again a clip whose sound was let go (it has no sound
    /// data while audio is open), just before it plays; true when it has
    /// data now. The engine points it at the asset cache.
    std::function<bool(const AudioClip&)> reloadSound;

  private:
    struct ChannelOwner {
        const AudioSource* source = nullptr;
        bool own = false;  ///< the source's own clip (not a one-shot)
        float scale = 1;   ///< a one-shot's volume scale
    };
    void record(const char* kind, const AudioClip* clip, const AudioSource& src);
    /// Starts a chunk on a free channel (taking the oldest one-shot's when all
    /// are busy) at the given volume; -1 when none could be had.
    int startChannel(const AudioClip& clip, int loops, int volume, bool own);
    bool ownsChannel(const AudioSource& src, int channel) const;
    void stopOwn(AudioSource& src);
    static int mixerVolume(const AudioSource& src, float scale);
    double now() const;

    /// Starts a streamed clip as the mixer's one music; the source that
    /// played the music before stops.
    void startStream(AudioSource& src, const AudioClip& clip);

    bool open_ = false;
    std::string whyClosed_;
    AudioSource* streamOwner_ = nullptr;  ///< the source whose clip streams now
    std::vector<ChannelOwner> owners_;
    std::vector<SoundEvent> events_;
};

}  // namespace engine
