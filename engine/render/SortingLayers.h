// The one ordered list of sorting layers for the whole game, back to front.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SortingLayers {
  public:
    static void set(std::vector<std::string> namesBackToFront);
    static const std::vector<std::string>& names();
    /// Index of a layer, back to front. An unknown name sorts as "Default"
    /// (and is reported once in the log).
    static int index(const std::string& name);
    /// True when the name is in the list.
    static bool contains(const std::string& name);
    /// Changes every time the list is set, so cached indices know they are stale.
    static unsigned generation();
};

/// One name's layer index, looked up again only when the name or the list
/// changes: renderers sort every frame without searching the list.
class LayerIndexCache {
  public:
    int get(const std::string& name) {
        if (generation_ != SortingLayers::generation() || name != name_) {
            name_ = name;
            index_ = SortingLayers::index(name);
            generation_ = SortingLayers::generation();
        }
        return index_;
    }

  private:
    std::string name_;
    int index_ = 0;
    unsigned generation_ = 0;  // the list's generation starts at 1, so the first get looks up
};

}  // namespace engine
