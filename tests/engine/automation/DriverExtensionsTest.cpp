// Commands a layer above the engine adds to every driver: answered from
// their arguments, refused with the reason, never in place of a built-in.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/automation/AutomationFixture.h"

using namespace automation_test;

namespace {

/// Adds an extension for one test and takes it away again.
struct ScopedExtension {
    ScopedExtension(const std::string& name, engine::automation::Driver::Extension fn)
        : name_(name) {
        engine::automation::Driver::extensions()[name] = std::move(fn);
    }
    ~ScopedExtension() { engine::automation::Driver::extensions().erase(name_); }
    std::string name_;
};

TEST(DriverExtensions, AnswerRefuseAndNeverReplaceABuiltIn) {
    Fixture f;
    ScopedExtension echo("echo", [](const Json& args) {
        if (args.contains("fail"))
            throw std::invalid_argument("argument 'fail': told to");
        return Json{{"said", args.value("say", "")}};
    });
    ScopedExtension state("state", [](const Json&) { return Json{{"replaced", true}}; });

    EXPECT_EQ(f.run(R"({"cmd": "echo", "say": "hi"})"), Json({{"ok", true}, {"said", "hi"}}));
    const Json refused = f.run(R"({"cmd": "echo", "fail": 1})");
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["error"], "argument 'fail': told to");
    EXPECT_FALSE(f.run(R"({"cmd": "state"})").contains("replaced"));
    EXPECT_EQ(f.run(R"({"cmd": "nothing"})")["ok"], false);
}

}  // namespace
