// The four bags and the four kinds of fruit of the market, and what differs
// between them: each bag's drop zone and sorting-order counter, each kind's
// size in the bag, needle step and shopping-list line.
#pragma once

#include <array>
#include <string>

namespace scenes::market {

inline constexpr const char* kShopperTag = "shopper";
inline constexpr int kBagCount = 4;
inline constexpr int kKindCount = 4;

/// The bags' object names, by bag number.
inline constexpr std::array<const char*, kBagCount> kBagNames = {"Shopper", "Shopper (1)",
                                                                 "Shopper (2)", "Shopper (3)"};
/// The kinds of fruit by their tags, in `count` and `maxCount` order.
inline constexpr std::array<const char*, kKindCount> kKindTags = {"cherry", "apple", "strawberry",
                                                                  "banana"};
/// The shopping-list line of a full bag of each kind, in the same order.
inline constexpr std::array<const char*, kKindCount> kKindLines = {"Item (8)", "Item (9)",
                                                                   "Item (10)", "Item (11)"};

/// The index of `name` in one of the tables above, or -1.
template <std::size_t N>
int indexIn(const std::array<const char*, N>& table, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == table[i])
            return static_cast<int>(i);
    return -1;
}

/// Bag 0 to 3 by name ("Shopper", "Shopper (1)" ... "Shopper (3)"), or -1.
inline int bagNumber(const std::string& name) {
    return indexIn(kBagNames, name);
}

/// Index of a kind of fruit in `count` and `maxCount`, by its tag, or -1.
inline int kindIndex(const std::string& tag) {
    return indexIn(kKindTags, tag);
}

/// The shopping-list line of a full bag of that kind, or "" for no kind.
inline std::string kindLine(const std::string& tag) {
    const int k = kindIndex(tag);
    return k < 0 ? "" : kKindLines[static_cast<std::size_t>(k)];
}

/// How far the needle's reading falls for one piece ("cherry" sets it instead).
inline float readingDrop(const std::string& tag) {
    if (tag == "apple" || tag == "strawberry")
        return 15.0f;
    if (tag == "banana")
        return 25.0f;
    return 0.0f;
}

}  // namespace scenes::market
