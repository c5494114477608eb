/*
 * Fades the screen by stepping an opacity on each overlay pass and drawing the picture with it.
 * sceneLoaded only turns the direction; the change shows over the following passes.
 */
#include "flow/ScreenFader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

namespace flow {

ScreenFader::~ScreenFader() {
    // A newer fader may already have taken over, and its pointer must survive this one's end.
    if (instance == this)
        instance = nullptr;
}

void ScreenFader::awake() {
    instance = this;
}

void ScreenFader::sceneLoaded(int direction) {
    FadingDirection = direction;
}

void ScreenFader::onOverlay() {
    engine::Engine& e = engine::Engine::get();
    a += static_cast<float>(FadingDirection) * FadingSpeed * e.time().deltaTime;
    // At speed 0.8 a full fade takes 1.25 s; the clamp then holds it at the end.
    a = std::clamp(a, 0.0f, 1.0f);
    e.renderer().overlay(FadingTexture, engine::Color{1, 1, 1, a}, Depth);
}

void ScreenFader::bind(engine::Binder<ScreenFader>& b) {
    b.staticInstance("instance", &ScreenFader::instance);
    b.field("FadingTexture", &ScreenFader::FadingTexture);
    b.field("FadingSpeed", &ScreenFader::FadingSpeed);
    b.field("a", &ScreenFader::a);
    b.field("Depth", &ScreenFader::Depth);
    b.field("FadingDirection", &ScreenFader::FadingDirection);
    b.operation("sceneLoaded", &ScreenFader::sceneLoaded);
}

}  // namespace flow
