// The single pointer (main mouse button or first touch) and the keys, as they
// stand in the current frame. Events are queued as they arrive and applied at
// the start of a frame, at most one press or release per frame, so a press, a
// hold and a release always land in distinct frames.
#pragma once

#include <deque>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Escape };  ///< Escape and the device's back key

class Input {
  public:
    // --- what behaviours read ---
    bool pointerPressed() const { return pressed_; }    ///< went down this frame
    bool pointerReleased() const { return released_; }  ///< went up this frame
    bool pointerHeld() const { return down_; }          ///< down now
    Vec2 pointerScreen() const { return pos_; }         ///< pixels, origin top left
    bool keyHeld(Key) const { return escapeDown_ && !escapeSwallowed_; }
    bool keyPressed(Key) const { return escapePressed_ && !escapeSwallowed_; }
    /// The key has been answered: it reads as up until it is let go and pressed again.
    void swallowKey(Key) { escapeSwallowed_ = escapeDown_; }
    /// Only the first touch counts while off; global, kept across scene loads.
    bool multiTouch = false;
    bool cursorVisible = true;

    /// A layer drawn over the whole game (an advertisement card) sees the
    /// pointer first: called at the end of beginFrame, it may swallow it.
    std::function<void(Input&)> overlayFilter;
    /// Keeps this frame's pointer from the game: it reads as up, and the hold
    /// and release that follow a swallowed press are not reported either.
    void swallowPointer() { pressed_ = released_ = down_ = false; }

    // --- what the platform or the automation driver feeds ---
    enum class PointerAction { Down, Move, Up };
    void queuePointer(PointerAction action, Vec2 screen);
    /// A pointer event from the device itself (mouse or finger), not from a
    /// script: queued, then told to the watcher (a relay waiting for it).
    void devicePointer(PointerAction action, Vec2 screen);
    std::function<void(PointerAction, Vec2)> deviceWatcher;
    void queueKey(Key key, bool down);
    /// Applies queued events for this frame.
    void beginFrame();
    bool hasQueued() const { return !queue_.empty(); }
    void reset();

  private:
    struct Event {
        enum class Kind { Pointer, Key } kind;
        PointerAction action;
        Vec2 pos;
        bool keyDown;
    };
    std::deque<Event> queue_;
    bool down_ = false, pressed_ = false, released_ = false;
    Vec2 pos_;
    bool escapeDown_ = false, escapePressed_ = false, escapeSwallowed_ = false;
};

}  // namespace engine
