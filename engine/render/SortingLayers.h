// The one ordered list of sorting layers for the whole game, back to front.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SortingLayers {
  public:
    static void set(std::vector<std::string> namesBackToFront);
    static const std::vector<std::string>& names();
    /// Index of a layer, back to front; -1 for an unknown name.
    static int index(const std::string& name);
};

}  // namespace engine
