// Draws a line through a list of points.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

namespace engine {

class LineRenderer : public Component {
  public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;  ///< else points are local to the object
    float width = 0.1f;
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool enabled = true;

    LayerIndexCache layerIndex;  ///< the renderer's cached index of sortingLayer
};

}  // namespace engine
