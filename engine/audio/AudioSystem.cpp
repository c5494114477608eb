/*
 * Plays clips through SDL_mixer and keeps its own account of who plays what, so sources behave
 * alike with and without a device. Starting a sound first records an event and updates the source,
 * then tries for a mixer channel or, for a streamed clip, the mixer's one music slot. owners_ is
 * indexed by channel number and streamOwner_ names the source of the music; both hold plain
 * pointers, so a source must go through release before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#if FROSTING_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

#if FROSTING_HAVE_ALSA
/// The ALSA library prints its own lines to the terminal when a machine has
/// no sound card; the game says it once, in its own words, instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// Mixer channel groups: one-shots may be cut short to make room, loops never.
constexpr int kOneShotGroup = 1;
constexpr int kOwnGroup = 2;

}  // namespace

AudioSystem::~AudioSystem() {
    close();
}

bool AudioSystem::open(bool wanted) {
    if (open_)
        return true;
    whyClosed_.clear();
    if (!wanted)
        return false;
#if FROSTING_HAVE_ALSA
    snd_lib_error_set_handler(quietAlsa);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyClosed_ = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        whyClosed_ = Mix_GetError();
        // Undoes Mix_Init and the audio subsystem in reverse order, so a later open can start
        // afresh.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    owners_.assign(kChannels, {});
    open_ = true;
    return true;
}

void AudioSystem::close() {
    if (!open_)
        return;
    Mix_HaltMusic();
    streamOwner_ = nullptr;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    owners_.clear();
    open_ = false;
}

double AudioSystem::now() const {
    return Engine::exists() ? Engine::get().time().realTime : 0.0;
}

void AudioSystem::record(const char* kind, const AudioClip* clip, const AudioSource& src) {
    // At 10000 events the oldest 5000 go in one erase, so moving the rest happens once per 5000
    // records, not at each one.
    if (events_.size() >= kMaxEvents)
        events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back({kind, clip ? clip->name : std::string(), src.object().name});
}

int AudioSystem::mixerVolume(const AudioSource& src, float scale) {
    if (src.mute)
        return 0;
    // Both factors are clamped before they multiply: volume 0.5 and scale 0.5 give 0.25, which is
    // 32 of the mixer's 128.
    const float v = std::clamp(src.volume, 0.0f, 1.0f) * std::clamp(scale, 0.0f, 1.0f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

int AudioSystem::startChannel(const AudioClip& clip, int loops, int volume, bool own) {
    if (!open_)
        return -1;
    // A clip a kept object plays after its scene let the sound go: decoded in this frame.
    if (!clip.chunk && !clip.stream && (!reloadSound || !reloadSound(clip)))
        return -1;
    int channel = -1;
    // A finished channel keeps its entry in owners_, so the mixer and not the table says which one
    // is free.
    for (int c = 0; c < static_cast<int>(owners_.size()); ++c)
        if (!Mix_Playing(c)) {
            channel = c;
            break;
        }
    if (channel < 0) {
        // Only one-shots are looked at: with own clips sounding on all 24 channels this gives -1
        // and the new sound is dropped.
        channel = Mix_GroupOldest(kOneShotGroup);
        if (channel < 0)
            return -1;
        Mix_HaltChannel(channel);
    }
    // The channel is silent, so its volume is set before the first sample plays.
    Mix_Volume(channel, volume);
    // The group is set at each start, since the channel may last have carried the other kind and
    // the search above goes by group.
    Mix_GroupChannel(channel, own ? kOwnGroup : kOneShotGroup);
    if (Mix_PlayChannel(channel, clip.chunk, loops) < 0)
        return -1;
    return channel;
}

// A source's channel number can be stale: once its clip ends, another sound may take the channel.
// The table entry settles whose it is now.
bool AudioSystem::ownsChannel(const AudioSource& src, int channel) const {
    return open_ && channel >= 0 && channel < static_cast<int>(owners_.size()) &&
           owners_[channel].source == &src && owners_[channel].own;
}

void AudioSystem::playOneShot(AudioSource& src, const AudioClip* clip, float volumeScale) {
    if (!clip)
        return;
    record("effect", clip, src);
    ++src.oneShots_;
    src.lastOneShot_ = clip;
    const int channel = startChannel(*clip, 0, mixerVolume(src, volumeScale), false);
    if (channel >= 0)
        owners_[channel] = {&src, false, volumeScale};
}

void AudioSystem::stopOwn(AudioSource& src) {
    // One-shots of the source play on; only release ends those too.
    if (streamOwner_ == &src) {
        Mix_HaltMusic();
        streamOwner_ = nullptr;
    }
    if (ownsChannel(src, src.channel_)) {
        Mix_HaltChannel(src.channel_);
        owners_[src.channel_] = {};
    }
    src.channel_ = -1;
    src.playing_ = nullptr;
    src.looping_ = false;
    src.endsAt_ = 0;
}

void AudioSystem::play(AudioSource& src) {
    const AudioClip* clip = src.clip;
    if (!clip)
        return;
    // Comes before the fields are set, as stopOwn clears them.
    stopOwn(src);
    record(src.isMusic ? "music" : src.loop ? "loop" : "effect", clip, src);
    src.playing_ = clip;
    src.looping_ = src.loop;
    // A 1.5 second clip started at 12.0 ends at 13.5; isPlaying goes by this when neither a
    // channel nor the music belongs to the source.
    src.endsAt_ = now() + clip->length;
    if (clip->stream) {
        startStream(src, *clip);
        return;
    }
    const int channel = startChannel(*clip, src.loop ? -1 : 0, mixerVolume(src, 1), true);
    if (channel >= 0) {
        owners_[channel] = {&src, true, 1};
        src.channel_ = channel;
    }
}

void AudioSystem::startStream(AudioSource& src, const AudioClip& clip) {
    if (!open_)
        return;
    if (streamOwner_ && streamOwner_ != &src) {
        // The mixer streams one clip at a time: the one before ends here.
        streamOwner_->playing_ = nullptr;
        streamOwner_->looping_ = false;
        streamOwner_ = nullptr;
    }
    Mix_VolumeMusic(mixerVolume(src, 1));
    if (Mix_PlayMusic(clip.stream, src.loop ? -1 : 0) == 0)
        streamOwner_ = &src;
}

void AudioSystem::stop(AudioSource& src) {
    // Recorded first, because stopOwn clears playing_.
    record("stopLoop", src.playing_ ? src.playing_ : src.clip, src);
    stopOwn(src);
}

bool AudioSystem::isPlaying(const AudioSource& src) const {
    if (!src.playing_)
        return false;
    if (streamOwner_ == &src)
        return Mix_PlayingMusic() != 0;
    if (ownsChannel(src, src.channel_))
        return Mix_Playing(src.channel_) != 0;
    // Silent (or the clip had no sound data): as long as it would sound.
    return src.looping_ || now() < src.endsAt_;
}

void AudioSystem::applyVolume(AudioSource& src) {
    if (streamOwner_ == &src)
        Mix_VolumeMusic(mixerVolume(src, 1));
    // Ended channels still have entries, hence the Mix_Playing test. Each one-shot keeps its own
    // scale: 0.5 at a source volume of 0.8 gives 51.
    for (int c = 0; c < static_cast<int>(owners_.size()); ++c)
        if (owners_[c].source == &src && Mix_Playing(c))
            Mix_Volume(c, mixerVolume(src, owners_[c].scale));
}

void AudioSystem::release(AudioSource& src) {
    if (streamOwner_ == &src) {
        Mix_HaltMusic();
        streamOwner_ = nullptr;
    }
    for (int c = 0; c < static_cast<int>(owners_.size()); ++c)
        if (owners_[c].source == &src) {
            if (Mix_Playing(c))
                Mix_HaltChannel(c);
            // Cleared for ended channels as well, so no entry keeps a pointer to the dying source.
            owners_[c] = {};
        }
    src.channel_ = -1;
    src.playing_ = nullptr;
    src.looping_ = false;
}

}  // namespace engine
