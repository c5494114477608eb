// Delayed routines: coroutines that wait in game time or real time.
//
//     Routine MyScript::halt() {
//         co_await wait(0.8f);             // game seconds (stands still at time scale 0)
//         ScreenFader::instance->sceneLoaded(1);
//         co_await waitRealtime(0.8f);     // real seconds
//         ...
//     }
//     startRoutine(halt());
//
/// A routine belongs to the object of the behaviour that started it and ends,
/// without resuming, when that object is destroyed or that behaviour removed.
#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Routine {
  public:
    struct promise_type {
        float waitLeft = 0;
        bool realTime = false;
        int framesLeft = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_)
            h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

/// Awaitable: wait seconds of game time (or real time).
struct WaitSeconds {
    float seconds;
    bool realTime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitLeft = seconds;
        h.promise().realTime = realTime;
        h.promise().framesLeft = 0;
    }
    void await_resume() const noexcept {}
};

/// Awaitable: wait until the next frame's routine pass.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitLeft = 0;
        h.promise().framesLeft = 1;
    }
    void await_resume() const noexcept {}
};

// Templates, so `wait(1)` is never mistaken for the C library's wait(int*).
template <class T>
requires std::is_arithmetic_v<T> WaitSeconds wait(T seconds) {
    return {static_cast<float>(seconds), false};
}
template <class T>
requires std::is_arithmetic_v<T> WaitSeconds waitRealtime(T seconds) {
    return {static_cast<float>(seconds), true};
}
inline WaitFrame nextFrame() {
    return {};
}

/// Runs every routine once per frame, in the order they were started.
class RoutineScheduler {
  public:
    ~RoutineScheduler() { clear(); }
    /// Runs the routine up to its first wait, then keeps it. Returns an id for
    /// stop(). `starter` is the behaviour that started it (null: none).
    int start(ObjRef owner, Routine routine, const void* starter = nullptr);
    void stop(int id);
    void stopAll(ObjRef owner);
    /// Ends, without resuming, every routine the behaviour started: it is going
    /// away. A routine of its own that is running now ends at its next wait.
    void stopStartedBy(const void* starter);
    /// One frame: waits count down by the frame's game or real time; due routines resume.
    void tick(float gameDt, float realDt);
    /// Ends routines whose owner is gone, without resuming them.
    void dropOrphans();
    void clear();
    std::size_t size() const { return entries_.size(); }
    /// Called at the start of every frame: a routine started before this
    /// frame's pass begins counting its wait in the next frame.
    void beginFrame() { passedThisFrame_ = false; }

  private:
    struct Entry {
        int id;
        ObjRef owner;
        const void* starter;
        Routine::Handle handle;
        bool fresh;  // started this frame: its wait begins counting next frame
    };
    /// Resumes h; false when it was stopped meanwhile (h is then gone).
    bool resumeKeeping(Routine::Handle h, const void* starter);
    void end(Entry& e);

    std::vector<Entry> entries_;
    // The routines being resumed now (a resumed routine may start and so resume
    // another), so a stop from inside one does not free it under itself.
    struct Resuming {
        Routine::Handle handle;
        const void* starter;
        bool stopped;
    };
    std::vector<Resuming> resuming_;
    int nextId_ = 1;
    bool passedThisFrame_ = false;
};

}  // namespace engine
