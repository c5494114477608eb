// (being written)
#include "engine/render/SpriteRenderer.h"
namespace engine {
Rect SpriteRenderer::bounds() const {
    return {};
}
}  // namespace engine
