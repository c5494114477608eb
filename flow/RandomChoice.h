// Random choices from a list: uniform over its indices 0 to count - 1, from
// the game's one generator.
#pragma once

#include <vector>

#include "engine/core/Random.h"

namespace flow {

/// A uniformly random element, or null when the list is empty.
template <class T>
const T* randomElement(const std::vector<T>& list) {
    if (list.empty())
        return nullptr;
    const int i = engine::Random::range(0, static_cast<int>(list.size()));
    return &list[static_cast<std::size_t>(i)];
}

}  // namespace flow
