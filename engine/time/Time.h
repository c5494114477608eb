// Frame time in game time (scaled by the time scale) and in real time.
#pragma once

namespace engine {

struct Time {
    float deltaTime = 0;          ///< game seconds this frame (scaled)
    float unscaledDeltaTime = 0;  ///< real seconds this frame
    float timeScale = 1;
    /// Set while something outside the game covers it (a full-screen
    /// advertisement): game time stands still, whatever the time scale says.
    bool standStill = false;
    double time = 0;      ///< game seconds since start
    double realTime = 0;  ///< real seconds since start
    long long frame = 0;  ///< frames run since start

    void advance(float realDt) {
        unscaledDeltaTime = realDt;
        deltaTime = standStill ? 0 : realDt * timeScale;
        time += deltaTime;
        realTime += realDt;
        ++frame;
    }
};

}  // namespace engine
