/*
 * Keeps a button's code listeners and runs a press. A press goes through the authored bindings
 * first, finding each one's behaviour on its target and calling the named operation through the
 * class registry, then through the code listeners. Either kind may destroy the button, so a
 * reference to its object is tested after each call and the press ends once that reference is
 * empty.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

/// Resolves binding arguments against the live world.
class LiveResolver : public ContentResolver {
  public:
    GameObject* object(const std::string& n) override {
        return World::current() ? World::current()->findByPath(n) : nullptr;
    }
    const Sprite* sprite(const std::string& n) override {
        return Engine::exists() ? Engine::get().assets().sprite(n) : nullptr;
    }
    const AudioClip* clip(const std::string& n) override {
        return Engine::exists() ? Engine::get().assets().clip(n) : nullptr;
    }
};

}  // namespace

int Button::addListener(std::function<void()> fn) {
    // Ids rise from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
}

void Button::removeListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.id == id; }),
        listeners_.end());
}

void Button::press() {
    const ObjRef self(&object());
    // Copies: a binding may load a scene or change this button's listeners.
    const auto bindings = this->bindings;
    // A listener removed during this press still runs in it, and one added waits for the next
    // press.
    const auto listeners = listeners_;
    LiveResolver resolver;
    for (const PressBinding& b : bindings) {
        GameObject* target = b.target ? b.target.get() : self.get();
        if (!target)
            continue;
        // With two behaviours of the same class on the target, the last one is used.
        Behaviour* found = nullptr;
        for (Behaviour* beh : target->getAll<Behaviour>())
            if (beh->className() == b.behaviour)
                found = beh;
        const ClassInfo* info = found ? BehaviourRegistry::instance().classOf(*found) : nullptr;
        const OperationInfo* op = info ? info->operation(b.operation) : nullptr;
        if (!op) {
            log::error("button '" + self->name + "': no operation " + b.behaviour + "." +
                       b.operation);
            continue;
        }
        try {
            op->call(*found, b.argument, resolver);
        } catch (const ContentError& e) {
            log::error("button '" + self->name + "': " + b.operation + ": " + e.what());
        }
        if (!self)
            return;  // the press destroyed the button
    }
    for (const Listener& l : listeners) {
        l.fn();
        if (!self)
            return;
    }
}

}  // namespace engine
