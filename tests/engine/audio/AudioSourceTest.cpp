// Audio sources: one-shots overlap, one loop per source, volumes reach the
// mixer, and a destroyed source falls silent. Silent runs (no device) keep
// the same state and record every sound for the automation `sounds` command.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Driver.h"
#include "engine/platform/Assets.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;
using Json = nlohmann::json;

namespace {

/// Clips without sound data, as the asset cache hands them out in silent runs.
struct SilentClips {
    // Name, sound data, length in seconds. With no data to play, the length alone tells a silent
    // run when a single play is over.
    AudioClip click{"ui/click", nullptr, 0.1f};
    AudioClip chime{"ui/chime", nullptr, 1.0f};
    AudioClip pour{"loops/pour", nullptr, 3.0f};
    AudioClip whisk{"loops/whisk", nullptr, 2.0f};
    AudioClip theme{"music/theme", nullptr, 38.4f};
};

// One entry as the command reports it. A null clip becomes JSON null, not an empty string, which
// matches a stop with nothing playing.
Json event(const std::string& kind, const char* clip, const std::string& source) {
    return {{"kind", kind}, {"clip", clip ? Json(clip) : Json()}, {"source", source}};
}

// The events are kept by the engine's audio system, so a new driver for each call still sees them.
// Asking also clears them: a second call answers just what came in between.
Json sounds(TestEngine& t) {
    automation::Driver driver(t.engine());
    return driver.handle({{"cmd", "sounds"}})["events"];
}

}  // namespace

TEST(AudioSilent, RecordsOneShotsLoopsAndStops) {
    TestEngine t;
    ASSERT_FALSE(t->audio().isOpen()) << "headless runs are silent";
    SilentClips clips;
    GameObject& hub = t->world().create("SoundManager");
    auto& effects = hub.add<AudioSource>();
    GameObject& looper = t->world().create("LoopSource");
    auto& loop = looper.add<AudioSource>();
    loop.loop = true;

    effects.playOneShot(&clips.click);
    effects.playOneShot(&clips.chime, 0.5f);
    effects.playOneShot(nullptr);  // nothing to play, nothing recorded
    EXPECT_EQ(effects.oneShotCount(), 2);
    EXPECT_EQ(effects.lastOneShot(), &clips.chime);
    EXPECT_FALSE(effects.isPlaying()) << "one-shots are not the source's own clip";

    loop.clip = &clips.pour;
    loop.play();
    loop.play();  // the same loop again starts over
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_EQ(loop.playingClip(), &clips.pour);
    t.step(600);  // ten seconds: a loop never ends by itself
    EXPECT_TRUE(loop.isPlaying());
    loop.clip = &clips.whisk;
    loop.play();  // another clip replaces it
    EXPECT_EQ(loop.playingClip(), &clips.whisk);
    loop.stop();
    EXPECT_FALSE(loop.isPlaying());
    EXPECT_EQ(loop.playingClip(), nullptr);
    loop.clip = nullptr;
    loop.stop();  // stopping with nothing playing is still recorded

    // Starting the same loop again or swapping its clip records just the new start, with no
    // stopLoop between. The first stop names the clip that was playing; the second had none, so
    // its clip is null.
    EXPECT_EQ(sounds(t), Json::array({
                             event("effect", "ui/click", "SoundManager"),
                             event("effect", "ui/chime", "SoundManager"),
                             event("loop", "loops/pour", "LoopSource"),
                             event("loop", "loops/pour", "LoopSource"),
                             event("loop", "loops/whisk", "LoopSource"),
                             event("stopLoop", "loops/whisk", "LoopSource"),
                             event("stopLoop", nullptr, "LoopSource"),
                         }));
    EXPECT_EQ(sounds(t), Json::array()) << "the command clears what it answered";
}

TEST(AudioSilent, SinglePlaysEndAfterTheirLengthAndMusicIsReported) {
    TestEngine t;
    SilentClips clips;
    GameObject& bell = t->world().create("Bell");
    auto& src = bell.add<AudioSource>();
    src.clip = &clips.chime;  // one second long
    src.play();
    EXPECT_TRUE(src.isPlaying());
    // At 60 frames a second, 30 frames are half of the chime's one second; the next 31 make 61,
    // one frame past its end.
    t.step(30);
    EXPECT_TRUE(src.isPlaying());
    t.step(31);
    EXPECT_FALSE(src.isPlaying()) << "a single play ends with its clip";

    GameObject& music = t->world().create("BGMusic");
    auto& bg = music.add<AudioSource>();
    bg.clip = &clips.theme;
    bg.loop = true;
    bg.isMusic = true;
    bg.play();
    // A single play is recorded as an effect, like a one-shot, and its natural end adds no event.
    // The music flag decides the kind even though this source loops too.
    EXPECT_EQ(sounds(t), Json::array({event("effect", "ui/chime", "Bell"),
                                      event("music", "music/theme", "BGMusic")}));
}

TEST(AudioSilent, ADestroyedSourceStopsItsLoop) {
    TestEngine t;
    SilentClips clips;
    GameObject& looper = t->world().create("Mixer");
    auto& src = looper.add<AudioSource>();
    src.loop = true;
    src.clip = &clips.whisk;
    src.play();
    t->world().destroy(&looper);
    t.step();  // freed at the frame's flush; the source releases its channel
    EXPECT_EQ(t->world().findByName("Mixer"), nullptr);
    // The one event is the loop's start: falling silent through destruction records no stopLoop.
    EXPECT_EQ(sounds(t).size(), 1u);
}

namespace {

/// Two seconds of stereo silence, played through the real mixer.
struct RawChunk {
    // 44100 samples a second, 2 seconds, 2 channels, 2 bytes each: 352800 bytes. The mixer does
    // not copy them, so they must live as long as the chunk.
    std::vector<Uint8> samples = std::vector<Uint8>(44100 * 2 * 2 * 2, 0);
    Mix_Chunk* chunk = nullptr;
    // Needs an open mixer, or the chunk stays null.
    RawChunk() { chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size())); }
    ~RawChunk() {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
};

// Volumes of the busy channels, in channel order; passing -1 asks for a volume without changing
// it. The tests sort the result, so they do not depend on which channel a sound was given.
std::vector<int> playingVolumes() {
    std::vector<int> v;
    for (int c = 0; c < AudioSystem::kChannels; ++c)
        if (Mix_Playing(c))
            v.push_back(Mix_Volume(c, -1));
    return v;
}

}  // namespace

TEST(AudioDevice, OverlapLoopsVolumesAndRelease) {
    // The dummy driver needs no sound card: the mixer runs as on a device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestEngine t;
    if (!t->audio().open(true))
        GTEST_SKIP() << "no audio driver at all: " << SDL_GetError();
    {
        // The inner block frees the chunk before the mixer is closed below.
        RawChunk raw;
        ASSERT_NE(raw.chunk, nullptr);
        AudioClip tok{"ui/click", raw.chunk, 2.0f};
        AudioClip hum{"loops/hum", raw.chunk, 2.0f};

        GameObject& hub = t->world().create("Hub");
        auto& effects = hub.add<AudioSource>();
        effects.volume = 0.5f;
        effects.playOneShot(&tok);
        effects.playOneShot(&tok, 0.5f);
        GameObject& oven = t->world().create("Oven");
        auto& loop = oven.add<AudioSource>();
        loop.loop = true;
        loop.clip = &hum;
        loop.play();
        loop.play();
        std::vector<int> volumes = playingVolumes();
        std::sort(volumes.begin(), volumes.end());
        // The mixer's full volume is 128. Source volume times one-shot scale gives 0.5 x 128 = 64
        // and 0.5 x 0.5 x 128 = 32; the loop plays at 128. Three entries, not four, show that
        // playing the loop twice took one channel.
        EXPECT_EQ(volumes, (std::vector<int>{32, 64, MIX_MAX_VOLUME}))
            << "two overlapping one-shots and one loop, each at its volume";
        EXPECT_TRUE(loop.isPlaying());

        loop.volume = 0.25f;
        loop.applyVolume();
        volumes = playingVolumes();
        std::sort(volumes.begin(), volumes.end());
        EXPECT_EQ(volumes, (std::vector<int>{32, 32, 64}));
        loop.mute = true;
        loop.applyVolume();
        volumes = playingVolumes();
        std::sort(volumes.begin(), volumes.end());
        // Muting sets the channel to 0 but keeps it playing, or the list would have two entries.
        EXPECT_EQ(volumes, (std::vector<int>{0, 32, 64}));

        // A burst of effects beyond the channels takes the oldest one-shots' places,
        // never the loop's.
        for (int i = 0; i < AudioSystem::kChannels + 4; ++i)
            effects.playOneShot(&tok);
        // With the two earlier one-shots and the loop, kChannels + 7 sounds were asked for in all,
        // and the count still stops at the channel limit.
        EXPECT_EQ(Mix_Playing(-1), AudioSystem::kChannels);
        EXPECT_TRUE(loop.isPlaying());

        loop.stop();
        EXPECT_FALSE(loop.isPlaying());
        loop.play();
        EXPECT_TRUE(loop.isPlaying());
        // Destruction waits for the next step. It has to happen inside this block, while the chunk
        // the channels are playing still exists.
        t->world().destroy(&oven);
        t->world().destroy(&hub);
        t.step();
        EXPECT_EQ(Mix_Playing(-1), 0) << "destroyed sources fall silent";
    }
    t->audio().close();
}

TEST(AudioDevice, MusicPlaysFromItsFileAndOneTuneAtATime) {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before the audio opens.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestEngine t;
    if (!t->audio().open(true))
        GTEST_SKIP() << "no audio driver at all: " << SDL_GetError();
    // The asset cache has to know before the first clip is asked for, as in silent runs it hands
    // out clips without sound data.
    t->assets().setAudioOpen(true);
    {
        const AudioClip* theme = t->assets().clip("music/theme");
        const AudioClip* click = t->assets().clip("ui/click");
        ASSERT_NE(theme, nullptr);
        ASSERT_NE(click, nullptr);
        EXPECT_NE(theme->stream, nullptr) << "the tune is read as it plays";
        EXPECT_EQ(theme->chunk, nullptr) << "not decoded whole";
        EXPECT_NEAR(theme->length, 38.4f, 0.5f);
        EXPECT_NE(click->chunk, nullptr) << "effects are decoded whole, to start at once";

        GameObject& menu = t->world().create("Menu Music");
        auto& music = menu.add<AudioSource>();
        music.isMusic = true;
        music.loop = true;
        music.volume = 0.5f;
        music.clip = theme;
        music.play();
        EXPECT_TRUE(music.isPlaying());
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_VolumeMusic(-1), 64);
        music.mute = true;
        music.applyVolume();
        EXPECT_EQ(Mix_VolumeMusic(-1), 0);
        EXPECT_EQ(Mix_Playing(-1), 0) << "no mixer channel holds the tune";

        // A second tune takes the mixer's one music; the first source knows it stopped.
        GameObject& other = t->world().create("Other Music");
        auto& second = other.add<AudioSource>();
        second.isMusic = true;
        second.clip = theme;
        // Both sources play the same clip, so which one is playing has to be told by source, not
        // by clip.
        second.play();
        EXPECT_TRUE(second.isPlaying());
        EXPECT_FALSE(music.isPlaying());
        music.stop();
        EXPECT_TRUE(second.isPlaying()) << "stopping the old source leaves the new tune";

        t->world().destroy(&other);
        t->world().destroy(&menu);
        t.step();
        EXPECT_EQ(Mix_PlayingMusic(), 0) << "a destroyed source's tune stops";
    }
    // Undoes the opening in reverse order, once the sources are gone and the clips are no longer
    // used.
    t->assets().setAudioOpen(false);
    t->audio().close();
}
