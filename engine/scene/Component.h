// Base of everything attached to a scene object.
#pragma once

#include <memory>

namespace engine {

class GameObject;

class Component {
  public:
    virtual ~Component() = default;
    GameObject& object() const { return *owner_; }

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

}  // namespace engine
