// A UI button: an interactable switch and press listeners. Presses reach it
// through the input pass (press and release over the same button).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

/// An authored press binding: a behaviour's public operation with an argument.
struct PressBinding {
    ObjRef target;  ///< the object carrying the behaviour (the button's own by default)
    std::string behaviour;
    std::string operation;
    nlohmann::json argument;  ///< null when the operation takes none
};

class Button : public Component {
  public:
    bool interactable = true;
    std::vector<PressBinding> bindings;

    /// Adds a listener in code (a behaviour registering itself on its button).
    int addListener(std::function<void()> fn);
    void removeListener(int id);
    /// Runs the authored bindings, then the code listeners, in order.
    void press();

  private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
