/*
 * Sets up and plays the pouring scene for the tests. The constructor only configures the base
 * fixture, with entering switched off, so a test can still change state before enterScene loads
 * the scene. The pour helpers read the controller's pan list afresh for each drop, so they aim at
 * the tin that is first at that moment.
 */
#include "tests/scenes/pouring/PouringFixture.h"

#include <gtest/gtest.h>

namespace pouring_test {

PouringFixture::PouringFixture(const std::function<void(Json&)>& edit, bool online)
    : SceneFixture({.scene = kScene,
                    .controller = "pouringScript",
                    .online = online,
                    .edit = edit,
                    .enter = false}) {}

void PouringFixture::enterScene(bool settle) {
    if (settle)
        SceneFixture::enterScene();
    else
        t.loadCatalogScene(kScene);
}

std::vector<std::string> PouringFixture::tinNames() {
    std::vector<std::string> names;
    // An entry may be a bare name or an object with a name.
    for (const Json& tin : field("pan"))
        names.push_back(tin.is_string() ? tin.get<std::string>() : tin["name"].get<std::string>());
    return names;
}

void PouringFixture::dropBowlOnTin() {
    drag("#Mixing Bowl (1)", firstTin(), 20);
}

void PouringFixture::dropBowlAt(const Json& at) {
    drag("#Mixing Bowl (1)", at, 20);
    step(1);
}

void PouringFixture::pourOnce() {
    dropBowlOnTin();
    step(kPourFrames + 10);
}

int countSounds(const Json& events, const std::string& kind, const std::string& clip) {
    int n = 0;
    for (const Json& e : events)
        n += e["kind"] == kind && (clip.empty() || e["clip"] == clip);
    return n;
}

}  // namespace pouring_test
