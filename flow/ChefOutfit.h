// Dresses the chef in the outfit the child chose in the dress-up scene, in
// every scene the chef appears in: it sits on the chef (the chef prefab) and,
// when the scene starts, gives each slot child ("Hat", "Shirt", "Apron",
// "Shoes") the picture the dress-up scene put on it for that choice. A slot never dressed keeps
// its plain picture.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace flow {

class ChefOutfit : public engine::Behaviour {
  public:
    /// The pictures by choice index, one list per slot.
    std::vector<const engine::Sprite*> hats, shirts, aprons, shoes;

    void start() override;
    /// Puts the run's choices on the chef now.
    void wear();

    static void bind(engine::Binder<ChefOutfit>& b);
};

}  // namespace flow
