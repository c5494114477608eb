/*
 * Exercises the asset loader against a temporary folder filled with small files, and at the end
 * against the game's real content. A failed lookup gives null and leaves an error line in the kept
 * log, so the tests pair each null with a count of those lines. Sprites are handled in stages: the
 * size is read first, and pixels and textures are decoded when asked for, which the decode and
 * held-picture counters make visible. Those counters and the log run on across calls, so tests
 * that loop over cases clear the log and compare counts before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/ArtScale.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticlePreset.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

namespace fs = std::filesystem;

// Copies the text of the Error lines kept since the last clearKept(), leaving out other levels.
// The result is a snapshot: clearing the log later does not change it.
std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const auto& l : engine::log::kept())
        if (l.level == engine::LogLevel::Error)
            out.push_back(l.text);
    return out;
}

using AssetsTest = RenderFixture;

TEST_F(AssetsTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    temp.write("layers.json", "[\"Default\"]");
    temp.write("scenes/a.json", "{}");
    fs::create_directories(temp.root().parent_path() / "outside");
    EXPECT_TRUE(assets->readFile("layers.json").has_value());
    EXPECT_TRUE(assets->exists("scenes/a.json"));
    EXPECT_EQ(*assets->readFile("scenes/./a.json"), "{}");
    const std::string absolute = (temp.root() / "layers.json").string();
    // A path with a ".." part is refused even when it would end inside the folder, as
    // scenes/../layers.json does, while the "." in scenes/./a.json above is accepted. The absolute
    // path names a file that exists, so its refusal cannot come from a missing file. It goes in as
    // c_str() because the braced list needs one element type.
    for (const std::string path :
         {"../x", "..", "scenes/../../x", "scenes/../layers.json", "..\\layers.json",
          "a\\..\\..\\x", absolute.c_str(), "/etc/passwd", "\\\\server\\share", "C:/x", ""}) {
        EXPECT_FALSE(assets->readFile(path).has_value()) << path;
        EXPECT_FALSE(assets->exists(path)) << path;
    }
    // Sprite names are looked up below art/, so this one would lead back to the red picture if the
    // ".." were resolved.
    EXPECT_FALSE(assets->sprite("../art/test/red"));
    EXPECT_FALSE(assets->font("../fonts/main", 20));
}

TEST_F(AssetsTest, AMissingSpriteIsNullWithOneErrorLine) {
    EXPECT_EQ(assets->sprite("test/nowhere"), nullptr);
    // The same name is asked for twice on purpose: the failure is remembered, so the second call
    // adds no error line.
    EXPECT_EQ(assets->sprite("test/nowhere"), nullptr);
    const auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("test/nowhere"), std::string::npos) << errors[0];
}

TEST_F(AssetsTest, SpritesKnowTheirSizeBeforeARendererAndGetTexturesWithIt) {
    // A second loader on the same folder, with no renderer yet, so that sizes can be checked
    // before any texture can exist.
    engine::Assets early(temp.root().string());
    const engine::Sprite* s = early.sprite("test/red");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(early.texture(*s), nullptr);
    EXPECT_EQ(s->pixelWidth, engine::kArtPixelsPerUnit);
    // Width in world units is pixels divided by kArtPixelsPerUnit, and the red square is exactly
    // that many pixels wide.
    EXPECT_FLOAT_EQ(s->width(), 1.0f);
    EXPECT_EQ(early.sprite("test/red"), s) << "loaded once";
    EXPECT_EQ(early.decodedPictures(), 0) << "the size comes from the file's header";
    early.setRenderer(renderer->sdl());
    SDL_Texture* made = early.texture(*s);
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(early.texture(*s), made) << "made once";
    EXPECT_EQ(early.decodedPictures(), 1);
    EXPECT_NE(early.texture(*early.white()), nullptr);
    // Taking the renderer away clears the texture but not the sprite: s stays valid and keeps its
    // address.
    early.setRenderer(nullptr);
    EXPECT_EQ(s->texture, nullptr);
    EXPECT_EQ(early.texture(*s), nullptr);
}

/// The bytes of a w x h PNG file.
std::string pngBytes(const TempAssets& temp, int w, int h) {
    // Written in the root, not below art/, so it is no sprite itself. Each call overwrites it.
    const fs::path file = temp.root() / "made.png";
    writeSquare(file, w, h, 0xff336699u);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(AssetsTest, SpriteSizesComeFromTheFileHeaderWithoutDecoding) {
    const std::string png = pngBytes(temp, 200, 50);
    // 8 bytes of signature, then the chunk's length (4), type (4), data (13) and checksum (4) make
    // 33. The type therefore starts at byte 12 and the width at byte 16, which the two edits below
    // rely on.
    constexpr std::size_t kHeader = 33;  // signature and the whole IHDR chunk
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        int w, h;
        // Decodes that sprite() itself spends: 0 when the header gives the size, 1 when it falls
        // back to decoding the file. A failed attempt counts too.
        int decodedForSize;
    };
    std::string wrongChunk = png;
    wrongChunk.replace(12, 4, "IDAT");
    std::string zeroWide = png;
    zeroWide.replace(16, 4, std::string(4, '\0'));
    const Case cases[] = {
        {"a PNG", png, true, 200, 50, 0},
        {"a PNG whose pixels are broken", png.substr(0, kHeader + 10), true, 200, 50, 0},
        {"a header cut short", png.substr(0, 20), false, 0, 0, 1},
        {"another chunk first", wrongChunk, false, 0, 0, 1},
        {"no width", zeroWide, false, 0, 0, 1},
        {"not a picture", "hello", false, 0, 0, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a name of its own, as a result cached under an earlier name would hide
        // the new bytes.
        const std::string name = "cases/" + std::to_string(++n);
        temp.write("art/" + name + ".png", c.bytes);
        engine::log::clearKept();
        const int before = assets->decodedPictures();
        const engine::Sprite* s = assets->sprite(name);
        EXPECT_EQ(s != nullptr, c.loads) << c.what;
        EXPECT_EQ(assets->decodedPictures() - before, c.decodedForSize) << c.what;
        EXPECT_EQ(errorLines().size(), c.loads ? 0u : 1u) << c.what;
        if (s) {
            EXPECT_EQ(s->pixelWidth, c.w) << c.what;
            EXPECT_EQ(s->pixelHeight, c.h) << c.what;
        }
    }
}

TEST_F(AssetsTest, LettingGoOfAPictureFreesItsPixelsTooUnlessKept) {
    engine::Assets& a = *assets;
    const engine::Sprite* red = a.sprite("test/red");
    const engine::Sprite* blue = a.sprite("test/blue");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    const int unit = engine::kArtPixelsPerUnit;
    ASSERT_NE(a.pixels(*red), nullptr);  // a mask's pixels, say
    ASSERT_NE(a.pixels(*blue), nullptr);
    ASSERT_NE(a.texture(*blue), nullptr);
    EXPECT_EQ(a.picturesHeld(), 2);
    // A picture costs 4 bytes per pixel for its pixels and as much again for its texture: one
    // share for red and two for blue make three. picturesHeld() still counts blue once.
    EXPECT_EQ(a.pictureBytesHeld(), 3LL * 4 * unit * unit) << "red's pixels, blue's both";

    // Returns how many pictures were let go, here only red. Its Sprite stays usable, and pixels()
    // below fills it again.
    EXPECT_EQ(a.releasePicturesExcept({"test/blue"}), 1);
    EXPECT_EQ(a.picturesHeld(), 1);
    EXPECT_EQ(a.pictureBytesHeld(), 2LL * 4 * unit * unit) << "kept: blue's texture and pixels";

    const int decoded = a.decodedPictures();
    const SDL_Surface* again = a.pixels(*red);
    ASSERT_NE(again, nullptr) << "decoded again when next asked for";
    EXPECT_EQ(again->w, unit);
    EXPECT_EQ(a.decodedPictures(), decoded + 1);
    // An empty keep list lets go of both: red, decoded again just above, and blue, kept the first
    // time.
    EXPECT_EQ(a.releasePicturesExcept({}), 2);
    EXPECT_EQ(a.picturesHeld(), 0);
    EXPECT_EQ(a.pictureBytesHeld(), 0);
}

TEST_F(AssetsTest, APictureThatCannotBeDecodedIsReportedOnceAndNotDrawn) {
    // 43 bytes are the 33 of the header and 10 more: enough for the size, so sprite() succeeds,
    // but not for the pixels, so the fault first shows in texture().
    temp.write("art/test/broken.png", pngBytes(temp, 64, 64).substr(0, 43));
    const engine::Sprite* s = assets->sprite("test/broken");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(assets->texture(*s), nullptr);
    EXPECT_EQ(assets->texture(*s), nullptr);
    EXPECT_EQ(assets->decodedPictures(), 1) << "tried once";
    const auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("art/test/broken.png"), std::string::npos) << errors[0];
}

TEST_F(AssetsTest, PicturesInAnotherFormatUnderAPngNameStillLoad) {
    // The loader goes by the content and not the file extension: this is a BMP saved under a .png
    // name.
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    fs::create_directories(temp.root() / "art/test");
    ASSERT_EQ(SDL_SaveBMP(bmp, (temp.root() / "art/test/bitmap.png").string().c_str()), 0);
    SDL_FreeSurface(bmp);
    const engine::Sprite* s = assets->sprite("test/bitmap");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixelWidth, 30);
    EXPECT_EQ(s->pixelHeight, 20);
    EXPECT_NE(assets->texture(*s), nullptr);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(AssetsTest, FontsAreCachedByNameAndSize) {
    TTF_Font* a = assets->font("fonts/main", 20);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(assets->font("fonts/main", 20), a);
    EXPECT_NE(assets->font("fonts/main", 30), a);
    EXPECT_EQ(assets->font("fonts/none", 20), nullptr);
    EXPECT_EQ(errorLines().size(), 1u);
}

TEST_F(AssetsTest, ClipsAreNullWhenMissingAndSilentWhileAudioIsClosed) {
    fs::create_directories(temp.root() / "sounds/ui");
    fs::copy_file(builtAssets() / "sounds/ui/click.ogg", temp.root() / "sounds/ui/click.ogg");
    const engine::AudioClip* c = assets->clip("ui/click");
    ASSERT_NE(c, nullptr);
    // A clip without a chunk means the sound exists but cannot be played now. A missing sound
    // gives a null clip instead.
    EXPECT_EQ(c->chunk, nullptr);
    EXPECT_EQ(assets->clip("ui/none"), nullptr);
    EXPECT_EQ(errorLines().size(), 1u);
}

TEST_F(AssetsTest, AnimationsAndPresetsAreReadWithTheirSprites) {
    temp.write("animations/blink.json",
               R"({"loop": true, "tracks": {"alpha": [[0, 1], [0.5, 0.2]],
                   "frames": [[0, "test/red"], [0.25, "test/blue"]]}})");
    temp.write("effects/pop.json",
               R"({"sprite": "test/red", "burst": 5, "colors": ["#ff0000", "#00ff0080"]})");
    const engine::AnimationClip* clip = assets->animation("blink");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->loop);
    // The length is the latest key time over all tracks: alpha ends at 0.5, frames already at
    // 0.25.
    EXPECT_FLOAT_EQ(clip->duration, 0.5f);
    // Frames do not blend: the key at 0.25 holds from there on, so 0.3 shows blue.
    EXPECT_EQ(clip->evaluate(0.3f).frame, assets->sprite("test/blue"));
    // Alpha runs in a straight line between keys: halfway from 1 to 0.2 is 0.6.
    EXPECT_NEAR(clip->evaluate(0.25f).alpha, 0.6f, 1e-5);
    const engine::ParticlePreset* p = assets->particlePreset("effects/pop");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->burst, 5);
    EXPECT_EQ(p->sprite, assets->sprite("test/red"));
    ASSERT_EQ(p->colors.size(), 2u);
    // The last two of eight hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(p->colors[1].a, 128 / 255.0f, 1e-5);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(AssetsTest, ParseErrorsNameTheFileAndTheFault) {
    struct Case {
        const char* file;
        const char* text;
        // Text that must stand in the same error line as the file's path.
        const char* fault;
    };
    const Case cases[] = {
        {"animations/a1.json", "{\"tracks\": {\"offset\": [[0, 1]]}}", "offset"},
        {"animations/a2.json", "{\"tracks\": {\"wobble\": []}}", "wobble"},
        {"animations/a3.json", "{\"tracks\": {\"frames\": [[0, \"test/gone\"]]}}", "test/gone"},
        {"animations/a4.json", "{\"loop\": true, \"tracks\": {", "parse"},
        {"effects/e1.json", "{\"burst\": -3}", "burst"},
        {"effects/e2.json", "{\"colors\": [\"pink\"]}", "colors"},
        {"effects/e3.json", "{\"lifetime\": [2, 1]}", "lifetime"},
        {"effects/e4.json", "{\"sprite\": \"test/gone\"}", "test/gone"},
    };
    for (const Case& c : cases) {
        temp.write(c.file, c.text);
        engine::log::clearKept();
        // Animations are asked for by bare name, presets with their folder in front, so the stem
        // is cut out here and "effects/" put back below.
        const std::string name = fs::path(c.file).stem().string();
        const bool loaded = std::string(c.file).starts_with("animations/")
                                ? assets->animation(name) != nullptr
                                : assets->particlePreset("effects/" + name) != nullptr;
        EXPECT_FALSE(loaded) << c.file;
        const auto errors = errorLines();
        // One line must hold both the path and the fault. Other error lines may stand beside it.
        const bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(c.file) != std::string::npos && e.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(named) << c.file << ": " << (errors.empty() ? "(no error)" : errors.back());
    }
    engine::log::clearKept();
    EXPECT_EQ(assets->animation("a1"), nullptr);
    EXPECT_TRUE(errorLines().empty()) << "a broken file is reported once";
    EXPECT_EQ(assets->animation("missing"), nullptr);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("animations/missing.json"), std::string::npos);
}

// Runs without the fixture, so it quiets and clears the log itself.
TEST(AuthoredContent, EveryAnimationAndEffectInTheGameReads) {
    engine::log::setEchoToStderr(false);
    engine::log::clearKept();
    engine::Assets assets(builtAssets().string());
    int read = 0;
    for (const char* folder : {"animations", "effects"}) {
        for (const auto& e : fs::directory_iterator(builtAssets() / folder)) {
            const std::string stem = e.path().stem().string();
            const bool ok = std::string(folder) == "animations"
                                ? assets.animation(stem) != nullptr
                                : assets.particlePreset("effects/" + stem) != nullptr;
            EXPECT_TRUE(ok) << e.path();
            ++read;
        }
    }
    // Without this, empty folders would pass.
    EXPECT_GT(read, 0);
    // A kept line of whatever level fails the test, even if everything loaded.
    for (const auto& l : engine::log::kept())
        ADD_FAILURE() << l.text;
}

}  // namespace
}  // namespace render_test
