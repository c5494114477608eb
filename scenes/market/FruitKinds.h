// The four bags and the four kinds of fruit of the market, and what differs
// between them: each bag's drop zone and sorting-order counter, each kind's
// size in the bag, needle step and shopping-list line.
#pragma once

#include <string>

namespace scenes::market {

inline constexpr const char* kShopperTag = "shopper";
inline constexpr int kBagCount = 4;
inline constexpr int kKindCount = 4;

/// Bag 0 to 3 by name ("Shopper", "Shopper (1)" ... "Shopper (3)"), or -1.
inline int bagNumber(const std::string& name) {
    if (name == "Shopper")
        return 0;
    if (name == "Shopper (1)")
        return 1;
    if (name == "Shopper (2)")
        return 2;
    if (name == "Shopper (3)")
        return 3;
    return -1;
}

/// Index of a kind of fruit in `count` and `maxCount`, by its tag, or -1.
inline int kindIndex(const std::string& tag) {
    if (tag == "cherry")
        return 0;
    if (tag == "apple")
        return 1;
    if (tag == "strawberry")
        return 2;
    if (tag == "banana")
        return 3;
    return -1;
}

/// The shopping-list line of a full bag of that kind, or "" for no kind.
inline std::string kindLine(const std::string& tag) {
    switch (kindIndex(tag)) {
        case 0:
            return "Item (8)";
        case 1:
            return "Item (9)";
        case 2:
            return "Item (10)";
        case 3:
            return "Item (11)";
        default:
            return "";
    }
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
