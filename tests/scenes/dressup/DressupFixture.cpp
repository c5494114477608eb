/*
 * Turns an item name and a target into one pointer drag, then advances one step before the caller
 * reads the scene's state.
 */
#include "tests/scenes/dressup/DressupFixture.h"

namespace dressup_test {

void DressupFixture::dropOnChef(const std::string& item, const std::string& slot) {
    drag("#" + item, "#" + slot);
    step(1);
}

void DressupFixture::dropAt(const std::string& item, const Json& at) {
    drag("#" + item, at);
    step(1);
}

void DressupFixture::dressEverySlot() {
    dropOnChef("Hat (1)", "Hat");
    dropOnChef("Shirt (2)", "Shirt");
    dropOnChef("Apron (3)", "Apron");
    dropOnChef("Shoes (4)", "Shoes");
}

}  // namespace dressup_test
