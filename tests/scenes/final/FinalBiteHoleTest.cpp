// A bite in the final scene is a real hole: where the child bit, the screen
// shows the party room behind the cake, and round it the cake goes on.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/scene/World.h"
#include "tests/scenes/final/FinalFixture.h"
#include "tests/support/TempPath.h"

namespace final_test {
namespace {

/// The screen as the game draws it now, to read pixels from.
class Picture {
  public:
    explicit Picture(FinalFixture& f) : f_(f) {
        // Unique to the process: test runs side by side must not read each other's picture.
        const std::string file = testing_support::tempPath("final-bite.png").string();
        EXPECT_TRUE(f.driver.handle({{"cmd", "screenshot"}, {"file", file}})["ok"].get<bool>());
        SDL_Surface* loaded = IMG_Load(file.c_str());
        std::filesystem::remove(file);
        if (loaded) {
            shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(shot_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return shot_ != nullptr; }
    /// The colour at a world point.
    Uint32 at(engine::Vec2 world) const {
        const engine::Vec2 s = f_.t->camera().worldToScreen(world);
        const auto* row =
            static_cast<const Uint8*>(shot_->pixels) + static_cast<int>(s.y) * shot_->pitch;
        return reinterpret_cast<const Uint32*>(row)[static_cast<int>(s.x)] & 0xffffff;
    }

  private:
    FinalFixture& f_;
    SDL_Surface* shot_ = nullptr;
};

TEST(FinalBites, ABiteShowsTheRoomBehindTheCake) {
    FinalFixture f;
    f.enterScene();
    const engine::Vec2 bitten{1.6f, -0.9f}, beside{2.5f, -0.9f};
    const Picture before(f);
    ASSERT_TRUE(before.ok());
    f.tapAt(bitten);
    f.step(90);  // the crumbs have fallen
    const Picture after(f);
    // The same room without the cake.
    for (engine::GameObject* o : f.t->world().objects())
        if (o->name == "Doll Cake" && !o->parent())
            o->setActive(false);
    f.step(1);
    const Picture room(f);
    ASSERT_TRUE(after.ok() && room.ok());
    EXPECT_NE(before.at(bitten), room.at(bitten)) << "there was cake there";
    EXPECT_EQ(after.at(bitten), room.at(bitten)) << "and now there is a hole";
    EXPECT_EQ(after.at(beside), before.at(beside)) << "the rest of the cake is still there";
    EXPECT_NE(after.at(beside), room.at(beside));
}

}  // namespace
}  // namespace final_test
