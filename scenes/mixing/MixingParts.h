// Small steps the mixing scene's sequences share: sorting orders on a tool's
// renderers, places relative to an object, and the flavour stream colours.
#pragma once

#include <array>
#include <initializer_list>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "flow/Flavours.h"

namespace scenes::mixing {

/// The object's own renderer gets the first order, its children 0, 1, ... the next.
inline void setOrders(engine::GameObject& tool, std::initializer_list<int> orders) {
    auto it = orders.begin();
    if (it == orders.end())
        return;
    if (auto* own = tool.get<engine::SpriteRenderer>())
        own->sortingOrder = *it;
    ++it;
    for (std::size_t child = 0; it != orders.end(); ++it, ++child) {
        if (child >= tool.children().size())
            return;
        if (auto* r = tool.children()[child]->get<engine::SpriteRenderer>())
            r->sortingOrder = *it;
    }
}

/// A world point beside an object, z = 0.
inline engine::Vec3 besides(const engine::GameObject& o, float dx, float dy) {
    const engine::Vec3 p = o.position();
    return {p.x + dx, p.y + dy, 0};
}

/// The colour of each flavour's stream and of the liquid in its bottle, as
/// the flavour scene shows them (strawberry, chocolate, pistachio, blueberry).
inline engine::Color streamColour(int choice) {
    return flow::flavourLiquidColour(choice);
}

}  // namespace scenes::mixing
