// [Flow] The sound hub and the screen fader of a scene, driven through
// buttons and the frame loop.
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "flow/ScreenFader.h"
#include "flow/SoundManager.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

class SoundAndFaderTest : public FlowTest {
  protected:
    SoundAndFaderTest() {
        openScene(fixtureScene("sound_scene.json"));
        // Opening the scene may already make a sound, so this read discards those events and every
        // test's first read holds only what its own presses caused.
        sounds();
    }
    float opacity() { return value("ScreenFader.a").get<float>(); }
    // Looked up afresh on each call, so no reference outlives the scene it came from.
    const engine::AudioSource& loopSource() {
        return *engine().world().findByPath("SoundManager/Loop")->get<engine::AudioSource>();
    }
    /// The sound events since the last call, as "kind clip" strings.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        // Reading also empties the record: a second call straight after returns nothing, so each
        // test compares one complete list.
        for (const Json& e : sounds())
            out.push_back(e["kind"].get<std::string>() + " " + e["clip"].get<std::string>());
        return out;
    }
};

using Heard = std::vector<std::string>;

TEST_F(SoundAndFaderTest, HubAndFaderTakeTheirInstanceWhenTheSceneIsCreated) {
    EXPECT_EQ(flow::SoundManager::instance,
              engine().world().findByName("SoundManager")->get<flow::SoundManager>());
    EXPECT_EQ(flow::ScreenFader::instance,
              engine().world().findByName("ScreenFader")->get<flow::ScreenFader>());
    // The next scene's objects take over, and nothing is left pointing at the old ones.
    openScene(fixtureScene("play_scene.json"));
    EXPECT_EQ(flow::ScreenFader::instance,
              engine().world().findByName("ScreenFader")->get<flow::ScreenFader>());
    EXPECT_EQ(flow::SoundManager::instance, nullptr) << "that scene carries no hub";
}

TEST_F(SoundAndFaderTest, PlayLoopOfTheSameClipRestartsIt) {
    press("#Whisk");
    press("#Whisk");
    EXPECT_EQ(heard(), (Heard{"loop loops/whisk", "loop loops/whisk"}));
    // Stops the test before the next line would dereference a null clip.
    ASSERT_NE(loopSource().playingClip(), nullptr);
    EXPECT_EQ(loopSource().playingClip()->name, "loops/whisk");
}

TEST_F(SoundAndFaderTest, PlayLoopReplacesTheLoopThatPlays) {
    press("#Whisk");
    press("#Pour");
    EXPECT_EQ(heard(), (Heard{"loop loops/whisk", "loop loops/pour"}));
    ASSERT_NE(loopSource().playingClip(), nullptr);
    EXPECT_EQ(loopSource().playingClip()->name, "loops/pour");
}

TEST_F(SoundAndFaderTest, StopLoopIsHarmlessAndEffectsStayIndependentOfTheLoop) {
    press("#Quiet");  // nothing plays yet
    press("#Whisk");
    press("#Quiet");
    EXPECT_EQ(loopSource().playingClip(), nullptr);
    EXPECT_EQ(loopSource().clip, nullptr) << "StopLoop clears the loop's clip";
    press("#Chime");
    press("#Chime");
    // Read once and kept, because the events are checked by index and a second read would no
    // longer hold them.
    const Json events = sounds();
    ASSERT_EQ(events.size(), 5u) << events.dump();
    EXPECT_EQ(events[0]["kind"], "stopLoop");
    EXPECT_EQ(events[1]["kind"], "loop");
    EXPECT_EQ(events[2]["kind"], "stopLoop");
    for (int i : {3, 4}) {
        EXPECT_EQ(events[i]["kind"], "effect");
        EXPECT_EQ(events[i]["clip"], "ui/chime");
        EXPECT_EQ(events[i]["source"], "Effects");
    }
}

TEST_F(SoundAndFaderTest, ANewSceneStartsCoveredAndIsRevealedInOneAndAQuarterSeconds) {
    openScene(fixtureScene("sound_scene.json", "Flow Sound Scene Again"));
    EXPECT_EQ(opacity(), 1);
    EXPECT_EQ(value("ScreenFader.FadingDirection"), -1);
    // The fade runs at 0.8 a second and a frame is 1/60 s, so 30 frames take off 0.4 and leave
    // about 0.6.
    game.step(30);
    EXPECT_NEAR(opacity(), 1 - 0.8f * 30 / 60, 0.02f);
    // Frame 74 leaves 1 - 0.8 * 74 / 60, about 0.013. The end falls on frame 75, where rounding
    // could go either way, so the test looks at 74 and 76. By then the sum is below zero and the
    // exact 0 shows that it is clamped.
    game.step(44);
    EXPECT_GT(opacity(), 0);
    game.step(2);
    EXPECT_EQ(opacity(), 0);
}

TEST_F(SoundAndFaderTest, FaderStandsStillWhileTheGameIsPaused) {
    game.step(20);
    const float before = opacity();
    // Frames still run at time scale 0, but they carry no game time, so 60 of them must not move
    // the fade.
    engine().time().timeScale = 0;
    game.step(60);
    EXPECT_EQ(opacity(), before);
    engine().time().timeScale = 1;
    game.step();
    EXPECT_LT(opacity(), before);
}

TEST_F(SoundAndFaderTest, SceneLoadedReversesAFadeFromWhereItStands) {
    game.step(30);
    const float before = opacity();
    // After 30 frames the opacity is near 0.6. These bounds make sure the fade is halfway, since
    // at either end a jump could not be told from a reversal.
    ASSERT_GT(before, 0.3f);
    ASSERT_LT(before, 0.8f);
    press("#CloseFader");  // two frames: the press lands on the second
    EXPECT_EQ(value("ScreenFader.FadingDirection"), 1);
    EXPECT_NEAR(opacity(), before, 2 * 0.8f / 60 + 0.001f) << "no jump to 0 or 1";
    const float turned = opacity();
    // Ten frames add about 0.13, which stays well short of 1, so the clamp cannot distort the
    // measured speed.
    game.step(10);
    EXPECT_NEAR(opacity(), turned + 10 * 0.8f / 60, 0.002f);
    game.step(120);
    EXPECT_EQ(opacity(), 1);
}

}  // namespace
}  // namespace flow_test
