/*
 * Starts the test engine, steps it three times and checks that its frame counter reads three.
 */
#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

TEST(Smoke, EngineRunsFrames) {
    testing_support::TestEngine t;
    t.step(3);
    EXPECT_EQ(t->time().frame, 3);
}
