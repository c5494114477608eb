// A switched-off animator either draws its object at rest or, holding its
// pose, leaves it where the clip last put it (a moving target that pauses).
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "tests/support/TestEngine.h"

namespace animator_hold_pose_test {

struct Case {
    const char* name;
    bool holdPose;
    bool pausedAway;  ///< stays off its rest place while switched off
};

class AnimatorHoldPose : public testing::TestWithParam<Case> {};

TEST_P(AnimatorHoldPose, SwitchedOffMidClip) {
    testing_support::TestEngine t;
    t.loadScene({{"name", "Hold Pose Fixture"},
                 {"objects",
                  {{{"name", "Bobber"},
                    {"sprite", "indicators/glow"},
                    {"animator", {{"clip", "bob"}, {"holdPose", GetParam().holdPose}}}}}}});
    engine::GameObject* bobber = t->world().findByName("Bobber");
    ASSERT_TRUE(bobber);
    auto* animator = bobber->get<engine::Animator>();
    t.step(30);  // half way up the bob
    engine::VisualOffset moving;
    ASSERT_TRUE(engine::animatedVisual(*bobber, moving));
    ASSERT_GT(moving.offset.y, 0.05f);

    animator->enabled = false;
    t.step(40);
    engine::VisualOffset paused;
    const bool drawnAway = engine::animatedVisual(*bobber, paused);
    EXPECT_EQ(drawnAway, GetParam().pausedAway);
    EXPECT_FLOAT_EQ(paused.offset.y, GetParam().pausedAway ? moving.offset.y : 0.0f);
    EXPECT_FLOAT_EQ(animator->time(), 0.5f) << "the clip stands still while off";

    animator->enabled = true;
    t.step(1);
    engine::VisualOffset resumed;
    ASSERT_TRUE(engine::animatedVisual(*bobber, resumed));
    EXPECT_GT(resumed.offset.y, 0.05f) << "it goes on from where it stood";
}

INSTANTIATE_TEST_SUITE_P(Both, AnimatorHoldPose,
                         testing::Values(Case{"BackToRest", false, false},
                                         Case{"HoldsPose", true, true}),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

}  // namespace animator_hold_pose_test
