// Passing the parents' gate the way a grown-up does: read the numbers
// written as words and tap their keys. For the autoplay and the tests.
#pragma once

#include <string>
#include <vector>

namespace flow::autoplay {
class PlayContext;
}

namespace frontend {

/// The digits a gate's question asks for ("seven  two" -> {7, 2}); a word
/// that names no digit is left out.
std::vector<int> gateAnswer(const std::string& question);
/// The button path of a digit's key.
std::string gateKeyPath(int digit);

/// Whether a parents' gate is up in the active scene.
bool parentsGateOpen(flow::autoplay::PlayContext& play);
/// Passes the open gate by tapping the numbers it asks for; false (with the
/// reason) when it cannot.
bool playParentsGate(flow::autoplay::PlayContext& play);

}  // namespace frontend
