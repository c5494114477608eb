/*
 * Keeps one shared list of layer names, created on first use, and resolves a name to its position
 * by linear search, with a generation number raised at each set so that cached positions can be
 * seen to be stale.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct LayerList {
    std::vector<std::string> names{"Default"};
    unsigned generation = 1;
    std::set<std::string> reported;  // unknown names already logged
};

LayerList& list() {
    static LayerList l;
    return l;
}

int find(const std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

void SortingLayers::set(std::vector<std::string> namesBackToFront) {
    auto& l = list();
    l.names = std::move(namesBackToFront);
    ++l.generation;
    l.reported.clear();
}

const std::vector<std::string>& SortingLayers::names() {
    return list().names;
}

bool SortingLayers::contains(const std::string& name) {
    return find(list().names, name) >= 0;
}

int SortingLayers::index(const std::string& name) {
    auto& l = list();
    const int i = find(l.names, name);
    if (i >= 0)
        return i;
    // The insert succeeds only the first time a name is missed, so a name asked for every frame
    // logs once until the list is set again.
    if (l.reported.insert(name).second)
        log::error("sorting layer \"" + name + "\" is not in layers.json; drawn as \"Default\"");
    // With Back, Default, Front an unknown name gives 1; if "Default" is missing too, find gives
    // -1 and max turns it into 0.
    return std::max(find(l.names, "Default"), 0);
}

unsigned SortingLayers::generation() {
    return list().generation;
}

}  // namespace engine
