// (being written)
#include "engine/render/Renderer.h"
namespace engine {
Renderer::~Renderer() = default;
bool Renderer::openWindow(int, int, const std::string&, std::string*) {
    return false;
}
bool Renderer::openHeadless(int, int, std::string*) {
    return true;
}
void Renderer::outputSize(int&, int&) const {}
void Renderer::overlay(const Sprite* t, Color c, int d) {
    overlays_.push_back({t, c, d});
}
void Renderer::drawFrame(World&, Camera&, Assets&) {}
bool Renderer::screenshot(const std::string&, int&, int&, std::string*) {
    return false;
}
}  // namespace engine
