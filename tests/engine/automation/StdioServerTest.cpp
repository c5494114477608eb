// The protocol over streams: one answer line for every command line, in
// order, malformed lines answered and survived, nothing after `quit`.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/StdioServer.h"
#include "tests/engine/automation/AutomationFixture.h"

using namespace automation_test;

namespace {

// Feeds whole command scripts to the server through string streams and splits the output back into
// answers. Each output line is parsed as JSON, so any stray text the server wrote would throw and
// fail the test. Both tests also expect the server to return 0, whether it ended by `quit` or by
// running out of input.
std::vector<Json> answersOf(const std::string& text) {
    std::vector<Json> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        out.push_back(Json::parse(line));
    return out;
}

}  // namespace

TEST(StdioServer, AnswersEveryLineInOrderUntilQuit) {
    Fixture f;
    // Seven lines go in and `quit` is the sixth, so six answers are due. The third line ends in a
    // carriage return as well, which must not make it malformed.
    std::istringstream in(
        "{\"cmd\": \"step\", \"frames\": 2}\n"
        "this is not json\n"
        "{\"cmd\": \"fly\"}\r\n"
        "\n"
        "{\"cmd\": \"get\", \"path\": \"#Target.name\"}\n"
        "{\"cmd\": \"quit\"}\n"
        "{\"cmd\": \"step\", \"frames\": 5}\n");
    std::ostringstream out;
    EXPECT_EQ(engine::automation::runStdioServer(f.driver, in, out), 0);
    const auto answers = answersOf(out.str());
    ASSERT_EQ(answers.size(), 6u) << out.str();
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_NE(answers[1]["error"].get<std::string>().find("malformed"), std::string::npos);
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_EQ(answers[3]["ok"], false) << "an empty line is a malformed line";
    EXPECT_EQ(answers[4]["value"], "Target");
    EXPECT_EQ(answers[5], Json::parse(R"({"ok": true})"));
    // The first command's two frames are counted here; the five after `quit` would have made it 8.
    EXPECT_EQ(f.frame(), 3) << "nothing runs after quit";
}

TEST(StdioServer, EndOfInputEndsCleanly) {
    Fixture f;
    // The last line must be answered even when the input ends without a line break.
    std::istringstream in("{\"cmd\": \"state\"}");  // no final newline
    std::ostringstream out;
    EXPECT_EQ(engine::automation::runStdioServer(f.driver, in, out), 0);
    EXPECT_EQ(answersOf(out.str()).size(), 1u);
}
