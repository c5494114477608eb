/*
 * Solves the gate from what is on screen: the question is split into words, digit words become
 * numbers, and each number becomes the path of a key to click, in the order asked. The gate counts
 * as passed once its panel is no longer active.
 */
#include "frontend/autoplay/ParentsGatePlayer.h"

#include <array>
#include <sstream>

#include "flow/autoplay/ScenePlayer.h"

namespace frontend {
namespace {

constexpr std::array<const char*, 10> kWords = {"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};

}  // namespace

std::vector<int> gateAnswer(const std::string& question) {
    std::vector<int> digits;
    std::istringstream words(question);
    std::string word;
    // Matching is exact and lower case, with any whitespace between words: "tap seven  two" gives
    // {7, 2}, while "Seven" or "two," adds nothing.
    while (words >> word)
        for (int d = 0; d < static_cast<int>(kWords.size()); ++d)
            if (word == kWords[static_cast<std::size_t>(d)])
                digits.push_back(d);
    return digits;
}

std::string gateKeyPath(int digit) {
    return "#GateKey " + std::to_string(digit);
}

bool parentsGateOpen(flow::autoplay::PlayContext& play) {
    return play.value("#GatePanel.active") == true;
}

bool playParentsGate(flow::autoplay::PlayContext& play) {
    const nlohmann::json question = play.value("#GateQuestion.text");
    if (!question.is_string())
        return play.fail("the parents' gate shows no question");
    const std::vector<int> digits = gateAnswer(question.get<std::string>());
    if (digits.empty())
        return play.fail("the parents' gate asks for no numbers: \"" + question.get<std::string>() +
                         "\"");
    // A failed click ends the attempt at once, with the later digits untapped.
    for (int d : digits)
        if (!play.click(gateKeyPath(d)))
            return false;
    return !parentsGateOpen(play) || play.fail("the parents' gate stayed up after its answer");
}

}  // namespace frontend
