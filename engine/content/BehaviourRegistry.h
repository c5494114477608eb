// Every behaviour class the game knows, by name, each with its binding table.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/Binder.h"

namespace engine {

/// Every behaviour class the game knows, by name.
class BehaviourRegistry {
  public:
    static BehaviourRegistry& instance();

    /// Registers B under its class name; B provides `static void bind(Binder<B>&)`.
    template <class B>
    void add(const std::string& name) {
        ClassInfo info;
        info.name = name;
        info.create = [] { return std::make_unique<B>(); };
        Binder<B> binder(info);
        B::bind(binder);
        classes_[name] = std::move(info);
    }

    const ClassInfo* find(const std::string& name) const;
    /// Creates a behaviour of the class and attaches it to the object; null for an unknown class.
    Behaviour* attach(const std::string& name, GameObject& obj) const;
    std::vector<std::string> names() const;
    const ClassInfo* classOf(const Behaviour& b) const { return find(b.className()); }

  private:
    std::map<std::string, ClassInfo> classes_;
};

}  // namespace engine
