// Device links: only web and store links open, never through a shell; in
// automation runs they are only recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Driver.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "tests/support/TestEngine.h"

using engine::Device;

TEST(Device, OpensOnlyWebAndStoreLinks) {
    engine::log::setEchoToStderr(false);
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme may be in capitals, but something must follow the "//". Spaces, line breaks,
    // quotes, backquotes, pipes and bytes beyond ASCII are refused even in a web link, while the &
    // and % that ordinary links need pass.
    const std::vector<Case> cases = {
        {"https://frosting.example/privacy", true},
        {"http://frosting.example/", true},
        {"market://details?id=com.frosting.game&hl=en", true},
        {"HTTPS://Frosting.Example/a%20b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://frosting.example/", false},
        {"/usr/bin/xterm", false},
        {"", false},
        {"https:", false},
        {"https://", false},
        {"https://frosting.example/`reboot`", false},
        {"https://frosting.example/ && rm -rf ~", false},
        {"https://frosting.example/\"quoted\"", false},
        {"https://frosting.example/a|b", false},
        {"https://frosting.example/\nsecond line", false},
        {" https://frosting.example/", false},
        {"https://frosting.example/caf\xc3\xa9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Device d;
        // Set before openURL(), or the accepted links would really be opened. A new Device per
        // case keeps the list of opened links from carrying over.
        d.recordOnly = true;
        engine::log::clearKept();
        EXPECT_EQ(d.openURL(c.url), c.opens);
        EXPECT_EQ(d.openedUrls().size(), c.opens ? 1u : 0u);
        // Counts lines of every level, so an accepted link must log nothing at all.
        EXPECT_EQ(engine::log::kept().size(), c.opens ? 0u : 1u) << "one error line per refusal";
        // A failed EXPECT does not stop the test, so the first line is read only if there is one.
        if (!c.opens && !engine::log::kept().empty()) {
            EXPECT_EQ(engine::log::kept()[0].level, engine::LogLevel::Error);
        }
    }
}

TEST(Device, AutomationRunsRecordLinksForTheUrlsCommand) {
    testing_support::TestEngine t;  // automation mode: links are recorded, never opened
    Device& d = t->device();
    EXPECT_TRUE(d.recordOnly);
    EXPECT_TRUE(d.openURL("market://details?id=com.frosting.game"));
    EXPECT_FALSE(d.openURL("file:///tmp/x"));
    engine::automation::Driver driver(t.engine());
    const auto answer = driver.handle({{"cmd", "urls"}});
    // Only the accepted link is in the answer: the refused file link was never recorded.
    EXPECT_EQ(answer["urls"], nlohmann::json::array({"market://details?id=com.frosting.game"}));
    EXPECT_TRUE(d.openedUrls().empty()) << "the command clears what it answered";
    // Quitting through the device only raises the engine's request flag, so the test runs on and
    // can read it.
    d.quit();
    EXPECT_TRUE(t->quitRequested());
}
