// The four cake flavours, in the order of the flavour scene's bottles, and the
// colour each gives the batter, the cakes and the cream tint of later scenes.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace flow {

inline constexpr int kFlavourCount = 4;

/// A stored choice made safe to index with: anything outside 0..3 (a damaged
/// value) counts as the first flavour.
inline int safeFlavour(int choice) {
    return choice >= 0 && choice < kFlavourCount ? choice : 0;
}

/// The batter colour of each flavour: strawberry, chocolate, pistachio, blueberry.
inline engine::Color flavourColour(int choice) {
    static constexpr std::array<engine::Color, kFlavourCount> kColours = {{
        {1.00f, 0.769f, 0.839f, 1},   // pink
        {0.788f, 0.565f, 0.408f, 1},  // wood_dark: chocolate
        {0.749f, 0.933f, 0.843f, 1},  // mint: pistachio
        {0.867f, 0.812f, 1.00f, 1},   // lavender: blueberry
    }};
    return kColours[static_cast<std::size_t>(safeFlavour(choice))];
}

/// The colour of each flavour's liquid, as the flavour scene's bottles pour it.
inline engine::Color flavourLiquidColour(int choice) {
    static constexpr std::array<engine::Color, kFlavourCount> kColours = {{
        {0.87058824f, 0.16862746f, 0.16862746f, 1},
        {0.54901963f, 0.36862746f, 0.17254902f, 1},
        {0.7294118f, 0.8235294f, 0.5372549f, 1},
        {0.42352942f, 0.41568628f, 0.7647059f, 1},
    }};
    return kColours[static_cast<std::size_t>(safeFlavour(choice))];
}

}  // namespace flow
