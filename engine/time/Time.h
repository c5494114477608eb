// Frame time in game time (scaled by the time scale) and in real time.
#pragma once

namespace engine {

struct Time {
    float deltaTime = 0;          ///< game seconds this frame (scaled)
    float unscaledDeltaTime = 0;  ///< real seconds this frame
    float timeScale = 1;
    double time = 0;      ///< game seconds since start
    double realTime = 0;  ///< real seconds since start
    long long frame = 0;  ///< frames run since start

    void advance(float realDt) {
        unscaledDeltaTime = realDt;
        deltaTime = realDt * timeScale;
        time += deltaTime;
        realTime += realDt;
        ++frame;
    }
};

}  // namespace engine
