// Decoded sounds belong to scenes, as pictures do: after a change of scene
// the sounds neither it nor a scene prepared to come next names leave memory,
// unless they are sounding then. The clip itself stays, and a clip let go is
// decoded again when it plays, is prepared or is asked for.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Driver.h"
#include "engine/platform/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kSoundsLeft = "Sounds Left";
constexpr const char* kSoundsNext = "Sounds Next";
constexpr const char* kSoundsThird = "Sounds Third";

Json soundObject(const std::string& name, const std::string& clip) {
    return {{"name", name}, {"audio", {{"clip", clip}}}};
}

Json soundScene(const std::string& name, Json objects) {
    return {{"name", name}, {"camera", {{"halfHeight", 5}}}, {"objects", std::move(objects)}};
}

class SceneSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // A skip here still leads to TearDown, which is why that asks whether audio is open.
        if (!t->audio().open(true))
            GTEST_SKIP() << "no audio driver at all: " << SDL_GetError();
        // Set before the first scene loads, so that its sounds are decoded as it is built.
        t->assets().setAudioOpen(true);
        auto& catalog = t->scenes().catalog();
        // The hub is carried from scene to scene and hums as the first scene starts.
        Json hub = {{"name", "Hub"},
                    {"keep", true},
                    {"audio", {{"clip", "loops/hum"}, {"loop", true}, {"playOnStart", true}}}};
        catalog.add(kSoundsLeft,
                    soundScene(kSoundsLeft, Json::array({soundObject("Bell", "ui/ding"),
                                                         soundObject("Button", "ui/click"), hub})));
        // Shares only the click with the first scene; the third scene shares nothing with either.
        catalog.add(kSoundsNext,
                    soundScene(kSoundsNext, Json::array({soundObject("Door", "ui/click")})));
        catalog.add(kSoundsThird,
                    soundScene(kSoundsThird, Json::array({soundObject("Pop", "ui/pop")})));
        load(kSoundsLeft);
        t.step();  // the hub's first start step
        ASSERT_TRUE(hub_() && hub_()->isPlaying()) << "the hub hums from its first frame";
    }

    void TearDown() override {
        if (t->audio().isOpen()) {
            // The assets give up their sound data while the mixer is still open; only then is it
            // closed.
            t->assets().setAudioOpen(false);
            t->audio().close();
        }
    }

    /// A change of scene as the game makes it: asked for, carried out at a frame's end.
    void load(const std::string& scene) {
        // A failed ASSERT in this helper ends the helper, not the test that called it.
        const Json answer = driver.handle({{"cmd", "load"}, {"scene", scene}});
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        ASSERT_EQ(t->scenes().activeScene(), scene);
    }

    engine::AudioSource* hub_() {
        engine::GameObject* o = t->world().findByName("Hub");
        return o ? o->get<engine::AudioSource>() : nullptr;
    }

    bool held(const std::string& clip) { return t->assets().soundHeld(clip); }

    /// Some mixer channel plays the clip's sound.
    bool sounding(const std::string& clip) {
        // Asking for a clip decodes it again if it was let go, so a test must check held() before
        // sounding(), or it would see a sound this call brought back.
        const engine::AudioClip* c = t->assets().clip(clip);
        for (int channel = 0; c && c->chunk && channel < engine::AudioSystem::kChannels; ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == c->chunk)
                return true;
        return false;
    }

    testing_support::TestEngine t;
    // Declared after the engine it is built from, since members are made in this order.
    engine::automation::Driver driver{t.engine()};
};

TEST_F(SceneSoundsTest, SoundsOnlyTheSceneLeftNamedAreLetGoThoseBothNameStay) {
    ASSERT_TRUE(held("ui/ding"));
    ASSERT_TRUE(held("ui/click"));
    // The pointer and the byte count are taken before the change: afterwards the chunk is gone,
    // and asking for the clip by name would decode it again.
    const engine::AudioClip* ding = t->assets().clip("ui/ding");
    const long long dingBytes = ding->chunk->alen;
    const long long bytes = t->assets().soundBytesHeld();
    const int sounds = t->assets().soundsHeld();
    const int decoded = t->assets().decodedSounds();

    load(kSoundsNext);
    EXPECT_FALSE(held("ui/ding")) << "only the scene left behind named it";
    EXPECT_TRUE(held("ui/click")) << "the new scene names it too";
    EXPECT_EQ(t->assets().decodedSounds(), decoded) << "a sound both scenes name was decoded again";
    // Just one fewer: the hub's hum is not named by the new scene either, but it is still playing
    // and so stays.
    EXPECT_EQ(t->assets().soundsHeld(), sounds - 1);
    EXPECT_EQ(t->assets().soundBytesHeld(), bytes - dingBytes);
    EXPECT_EQ(ding->name, "ui/ding") << "the clip itself stays where it was";
}

TEST_F(SceneSoundsTest, ASoundPlayingOverTheChangeStaysAndGoesAtALaterOne) {
    load(kSoundsNext);
    EXPECT_TRUE(held("loops/hum")) << "the kept hub's loop still sounds: not cut";
    EXPECT_TRUE(sounding("loops/hum"));

    // Stopping alone frees nothing; sounds are let go at a change of scene, so the next load is
    // what drops the hum.
    hub_()->stop();
    load(kSoundsThird);
    EXPECT_FALSE(held("loops/hum")) << "silent and named by no scene now";
}

TEST_F(SceneSoundsTest, AClipLetGoIsDecodedAgainWhenPlayedAndPlays) {
    hub_()->stop();
    // The hub itself is carried over and still refers to its clip, yet that does not hold the
    // sound: only scenes that name it or a playing channel do.
    load(kSoundsNext);
    ASSERT_FALSE(held("loops/hum"));
    driver.handle({{"cmd", "sounds"}});  // clears the record
    const int decoded = t->assets().decodedSounds();

    hub_()->play();
    t.step();
    // Exactly one decode: playing brings back this clip and no other.
    EXPECT_EQ(t->assets().decodedSounds(), decoded + 1);
    EXPECT_TRUE(held("loops/hum"));
    EXPECT_TRUE(sounding("loops/hum"));
    EXPECT_TRUE(hub_()->isPlaying());
    const Json events = driver.handle({{"cmd", "sounds"}})["events"];
    EXPECT_EQ(events, Json::array({{{"kind", "loop"}, {"clip", "loops/hum"}, {"source", "Hub"}}}));
}

TEST_F(SceneSoundsTest, AScenePreparedToComeNextDecodesItsLetGoSoundsAheadAndKeepsThem) {
    load(kSoundsNext);
    ASSERT_FALSE(held("ui/ding"));
    // The click is still held and the hum still plays, so the ding is what has to be decoded anew.
    t->scenes().prepareScene(t.engine(), kSoundsLeft);
    EXPECT_GE(t->assets().clipsWaiting(), 1u) << "a sound let go is queued again";
    // Decoding is spread over steps; the limit of 20 makes a queue that never empties fail the
    // next check instead of hanging.
    for (int i = 0; i < 20 && t->assets().clipsWaiting() > 0; ++i)
        t.step();
    EXPECT_TRUE(held("ui/ding")) << "decoded ahead of its scene";

    load(kSoundsThird);  // a scene between: the prepared one's sounds stay
    EXPECT_TRUE(held("ui/ding"));
    // Counted after the third scene is built, so its own pop is not mistaken for a decode by the
    // scene that follows.
    const int decoded = t->assets().decodedSounds();
    load(kSoundsLeft);
    EXPECT_EQ(t->assets().decodedSounds(), decoded) << "building the scene decoded a sound";
}

TEST_F(SceneSoundsTest, OpeningAudioAgainLoadsOnlyTheSoundsNotLetGo) {
    hub_()->stop();
    load(kSoundsNext);
    // Closing drops the data of every sound, but which ones had been let go is remembered, and
    // reopening brings back only the others.
    t->assets().setAudioOpen(false);
    EXPECT_EQ(t->assets().soundsHeld(), 0) << "closed audio holds no sound data";
    t->assets().setAudioOpen(true);
    EXPECT_TRUE(held("ui/click"));
    EXPECT_FALSE(held("ui/ding")) << "let go before audio closed";
    EXPECT_FALSE(held("loops/hum"));
    // This must come after the two checks above, because the asking itself decodes the ding.
    EXPECT_NE(t->assets().clip("ui/ding"), nullptr);
    EXPECT_TRUE(held("ui/ding")) << "asked for again: wanted";
}

}  // namespace
