/*
 * Keeps the class tables in one process-wide map and makes behaviours from them by name.
 */
#include "engine/content/BehaviourRegistry.h"

namespace engine {

BehaviourRegistry& BehaviourRegistry::instance() {
    static BehaviourRegistry r;
    return r;
}

const ClassInfo* BehaviourRegistry::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

Behaviour* BehaviourRegistry::attach(const std::string& name, GameObject& obj) const {
    const ClassInfo* info = find(name);
    if (!info)
        return nullptr;
    auto b = info->create();
    // Set before the object takes the behaviour, since classOf finds the table through this name;
    // the raw pointer is taken first because the move empties b.
    b->className_ = name;
    Behaviour* raw = b.get();
    obj.adopt(std::move(b));
    return raw;
}

std::vector<std::string> BehaviourRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, i] : classes_)
        out.push_back(n);
    return out;
}

}  // namespace engine
