// (being written)
#include "engine/platform/Settings.h"
namespace engine {
Settings::Settings(std::string folder) {
    (void)folder;
}
int Settings::getInt(const std::string& k, int f) const {
    auto it = values_.find(k);
    return it == values_.end() ? f : it->second;
}
void Settings::setInt(const std::string& k, int v) {
    values_[k] = v;
}
bool Settings::hasKey(const std::string& k) const {
    return values_.count(k) > 0;
}
void Settings::deleteKey(const std::string& k) {
    values_.erase(k);
}
void Settings::reload() {}
void Settings::save() {}
}  // namespace engine
