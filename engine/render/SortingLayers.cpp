// (being written)
#include "engine/render/SortingLayers.h"
#include <algorithm>
namespace engine {
namespace {
std::vector<std::string>& list() {
    static std::vector<std::string> l{"Default"};
    return l;
}
}  // namespace
void SortingLayers::set(std::vector<std::string> n) {
    list() = std::move(n);
}
const std::vector<std::string>& SortingLayers::names() {
    return list();
}
int SortingLayers::index(const std::string& name) {
    auto it = std::find(list().begin(), list().end(), name);
    return it == list().end() ? -1 : static_cast<int>(it - list().begin());
}
}  // namespace engine
