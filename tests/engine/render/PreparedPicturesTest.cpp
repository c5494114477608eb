// Pictures belong to scenes: those of the next scene are decoded over the
// frames before it shows (the loading screen's bar), so its first frame
// decodes none, hidden pop-ups included, and its sounds too, so building it
// decodes none; after a change of scene the
// pictures no longer shown leave memory, except those of a scene prepared to
// come next and those a kept object shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;
using Json = nlohmann::json;

Json scene(const std::string& name, const Json& objects, const Json& ui = Json::array(),
           float halfHeight = 5) {
    return {
        {"name", name}, {"camera", {{"halfHeight", halfHeight}}}, {"objects", objects}, {"ui", ui}};
}

Json hat(const std::string& name, const std::string& picture, bool keep = false) {
    Json o = {{"name", name}, {"sprite", {{"image", picture}, {"layer", "Default_Layer"}}}};
    if (keep)
        o["keep"] = true;
    return o;
}

class PreparedPicturesTest : public ::testing::Test {
  protected:
    PreparedPicturesTest() {
        auto& catalog = t->scenes().catalog();
        catalog.add("Start",
                    scene("Start", Json::array({hat("Only Here", "outfits/hat_1"),
                                                hat("Carried", "outfits/shoes_1", true)})));
        catalog.add("Between", scene("Between", Json::array({hat("Bar", "outfits/apron_1")})));
        catalog.add(
            "Next",
            scene("Next",
                  Json::array({hat("Shown", "outfits/hat_2"),
                               // An effect names its picture in a file of its own.
                               {{"name", "Sugar Stream"},
                                {"particles", {{"preset", "effects/mixing_sugar_stream"}}}}}),
                  // A pop-up shown later in the scene.
                  Json::array({{{"name", "Card"},
                                {"size", {600, 410}},
                                {"active", false},
                                {"image", "menu/card_wide"}}})));
        std::string error;
        EXPECT_TRUE(t->scenes().loadNow(t.engine(), "Start", &error)) << error;
        t->draw();
    }

    /// Runs frames until every prepared picture is decoded. The decoding
    /// runs beside the frames, so each frame here lasts a millisecond or so,
    /// as a real one would.
    void decodeAhead() {
        for (int i = 0; i < 5000 && t->assets().picturesWaiting() > 0; ++i) {
            t.step();
            SDL_Delay(1);
        }
        ASSERT_EQ(t->assets().picturesWaiting(), 0u);
    }

    void change(const std::string& to) {
        ASSERT_TRUE(t->scenes().loadScene(to));
        for (int i = 0; i < 5 && t->scenes().activeScene() != to; ++i)
            t.step();  // the load completes at a frame's end
        std::string log;
        for (const auto& line : engine::log::kept())
            log += line.text + "\n";
        ASSERT_EQ(t->scenes().activeScene(), to) << log;
    }

    bool held(const std::string& picture) { return t->assets().pictureHeld(picture); }

    TestEngine t;
};

TEST_F(PreparedPicturesTest, TheNextScenesFirstFrameDecodesNothingHiddenPopUpsIncluded) {
    t->scenes().prepareScene(t.engine(), "Next");
    decodeAhead();
    EXPECT_TRUE(held("menu/card_wide")) << "the hidden pop-up is ready before it shows";
    EXPECT_TRUE(held("mixing/grain")) << "the effect's grains are ready before they fly";
    const int decoded = t->assets().decodedPictures();
    change("Next");
    t->draw();
    EXPECT_EQ(t->assets().decodedPictures(), decoded) << "the first frame decoded a picture";
}

TEST_F(PreparedPicturesTest, PicturesLeaveWithTheirSceneButThoseAskedForOrCarriedStay) {
    ASSERT_TRUE(held("outfits/hat_1"));
    t->scenes().prepareScene(t.engine(), "Between");  // asked for, not shown yet
    decodeAhead();
    change("Next");
    EXPECT_FALSE(held("outfits/hat_1")) << "only the scene left behind showed it";
    EXPECT_TRUE(held("outfits/shoes_1")) << "a kept object still shows it";
    EXPECT_TRUE(held("outfits/apron_1")) << "the scene asked for next stays ready";

    // A picture let go is decoded again when it is next drawn.
    change("Start");
    t->draw();
    EXPECT_TRUE(held("outfits/hat_1"));
    EXPECT_FALSE(held("outfits/hat_2"));
}

TEST_F(PreparedPicturesTest, PicturesAreDecodedAtTheSizeTheirOwnSceneShowsThem) {
    // A scene that shows twice as much of the world has half the pixels a
    // unit; the scene after it shows its pictures larger again.
    t->scenes().catalog().add(
        "Wide", scene("Wide", Json::array({hat("Far", "outfits/hat_3")}), Json::array(), 10));
    change("Wide");
    t->draw();
    t->scenes().prepareScene(t.engine(), "Next");
    decodeAhead();
    const int decoded = t->assets().decodedPictures();
    change("Next");
    t->draw();
    EXPECT_EQ(t->assets().decodedPictures(), decoded) << "decoded again at the larger size";
    const engine::Sprite* shown = t->assets().sprite("outfits/hat_2");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->textureWidth, std::lround(shown->pixelWidth * 720.0 / 10 / 108))
        << "at the 72 pixels a unit the scene shows, not the 36 of the one before";
}

TEST_F(PreparedPicturesTest, TheNextScenesSoundsAreDecodedBeforeItIsBuilt) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!t->audio().open(true))
        GTEST_SKIP() << "no audio driver at all: " << SDL_GetError();
    t->assets().setAudioOpen(true);
    // Sounds named by an object's source, by a behaviour's field and by a prefab.
    Json objects = Json::array(
        {{{"name", "Bell"}, {"audio", {{"clip", "ui/ding"}}}},
         {{"name", "SoundManager"},
          {"prefab", "sound_hub"},
          {"behaviours",
           Json::array({{{"class", "SoundManager"},
                         {"fields", {{"arrayOfCheerUps", Json::array({"cheers/yay"})}}}}})}}});
    t->scenes().catalog().add("Noisy", scene("Noisy", objects));
    t->scenes().prepareScene(t.engine(), "Noisy");
    EXPECT_GE(t->assets().clipsWaiting(), 2u);
    for (int i = 0; i < 100 && t->assets().clipsWaiting() > 0; ++i)
        t.step();
    ASSERT_EQ(t->assets().clipsWaiting(), 0u);
    const int decoded = t->assets().decodedSounds();
    EXPECT_GE(decoded, 2);
    change("Noisy");
    EXPECT_EQ(t->assets().decodedSounds(), decoded) << "building the scene decoded a sound";
    t->audio().close();
}

TEST_F(PreparedPicturesTest, UnknownScenesAndMissingPicturesPrepareNothing) {
    t->scenes().prepareScene(t.engine(), "No Such Scene");
    EXPECT_EQ(t->assets().picturesWaiting(), 0u);
    t->scenes().catalog().add("Broken",
                              scene("Broken", Json::array({hat("Gone", "outfits/no_such_hat")})));
    t->scenes().prepareScene(t.engine(), "Broken");
    EXPECT_EQ(t->assets().picturesWaiting(), 0u);
}

}  // namespace
