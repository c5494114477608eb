// The command line read into options: sizes, switches that exclude each
// other, and the defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

struct Parsed {
    std::optional<int> stop;  ///< set when the program should end now
    app::Options options;
};

Parsed parse(std::vector<std::string> args) {
    // The program name takes the place of argv[0]. It goes in before the pointers are gathered,
    // because a later insertion could move the strings and leave argv pointing at the old ones.
    args.insert(args.begin(), "frosting");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    Parsed p;
    p.stop = app::parseOptions(static_cast<int>(argv.size()), argv.data(), p.options);
    return p;
}

}  // namespace

TEST(Options, Defaults) {
    const Parsed p = parse({});
    // An empty stop means that the program should go on and run.
    ASSERT_FALSE(p.stop);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.automation);
    EXPECT_EQ(p.options.width, 1280);
    EXPECT_EQ(p.options.height, 720);
    EXPECT_TRUE(p.options.online);
    EXPECT_TRUE(p.options.scene.empty());
    // Zero is what remains when the option is not given; passing 0 explicitly is refused, as a
    // later test checks.
    EXPECT_EQ(p.options.fixedDt, 0);
}

TEST(Options, ReadsWhatItIsGiven) {
    const Parsed p = parse({"--headless", "--automation", "--scene", "4. Cashier Scene", "--size",
                            "800x600", "--prefs", "/tmp/p", "--offline", "--fixed-dt", "0.02"});
    ASSERT_FALSE(p.stop);
    EXPECT_TRUE(p.options.headless);
    EXPECT_TRUE(p.options.automation);
    EXPECT_EQ(p.options.scene, "4. Cashier Scene");
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    EXPECT_EQ(p.options.prefsDir, "/tmp/p");
    EXPECT_FALSE(p.options.online);
    // 0.02 has no exact binary form, so the comparison allows a few units of rounding.
    EXPECT_FLOAT_EQ(p.options.fixedDt, 0.02f);
}

TEST(Options, RefusesWhatMakesNoSense) {
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "800"},       {"--size", "800x600x2"},   {"--size", "10x10"},
        {"--size", "99999x600"}, {"--online", "--offline"}, {"--automation", "--autoplay"},
        {"--fixed-dt", "0"},     {"--frames", "-3"},        {"--no-such-option"},
    };
    for (const auto& args : bad) {
        // The capture is taken back within the same pass, since GoogleTest allows only one capture
        // of a stream at a time.
        testing::internal::CaptureStderr();
        const Parsed p = parse(args);
        const std::string said = testing::internal::GetCapturedStderr();
        // value_or(0) turns "did not stop" into 0, so both carrying on and stopping with success
        // fail this one check.
        EXPECT_NE(p.stop.value_or(0), 0) << args[0] << " " << args.back();
        EXPECT_FALSE(said.empty()) << "it says why: " << args[0];
    }
}

TEST(Options, HelpStopsWithSuccess) {
    testing::internal::CaptureStdout();
    const Parsed p = parse({"--help"});
    // The help text is dropped; the capture only keeps it out of the test log.
    testing::internal::GetCapturedStdout();
    // An empty optional never equals 0, so this checks both that parsing stopped and that it
    // reported success.
    EXPECT_EQ(p.stop, 0);
}
