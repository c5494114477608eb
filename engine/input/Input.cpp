/*
 * Events wait in one queue in arrival order, and beginFrame() drains it until a second pointer
 * transition or a second key event would land in the same frame; that event and those behind it
 * stay for the next one. Pressed and released last one frame, while down persists. The overlay
 * filter runs last, on the finished state.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::queuePointer(PointerAction action, Vec2 screen) {
    queue_.push_back({Event::Kind::Pointer, action, screen, false});
}

void Input::devicePointer(PointerAction action, Vec2 screen) {
    queuePointer(action, screen);
    if (deviceWatcher)
        deviceWatcher(action, screen);
}

void Input::queueKey(Key, bool down) {
    queue_.push_back({Event::Kind::Key, {}, {}, down});
}

void Input::beginFrame() {
    pressed_ = released_ = false;
    escapePressed_ = false;
    bool transition = false;
    bool keyTransition = false;
    while (!queue_.empty()) {
        Event& e = queue_.front();
        if (e.kind == Event::Kind::Key) {
            if (keyTransition)
                break;
            // Only a change from up to down is a press, so repeated downs from a held key do not
            // fire it again.
            if (e.keyDown && !escapeDown_)
                escapePressed_ = true;
            escapeDown_ = e.keyDown;
            if (!e.keyDown)
                escapeSwallowed_ = false;
            keyTransition = true;
            queue_.pop_front();
            continue;
        }
        switch (e.action) {
            case PointerAction::Move:
                pos_ = e.pos;
                queue_.pop_front();
                continue;
            case PointerAction::Down:
                if (down_) {  // a second down without an up: ignore it
                    queue_.pop_front();
                    continue;
                }
                // This break leaves only the switch; the one after it then ends the loop with the
                // event still queued. Down, Move, Up takes two frames: press and move in the
                // first, release in the second.
                if (transition)
                    break;
                pos_ = e.pos;
                down_ = pressed_ = true;
                transition = true;
                queue_.pop_front();
                continue;
            case PointerAction::Up:
                if (!down_) {
                    queue_.pop_front();
                    continue;
                }
                if (transition)
                    break;
                pos_ = e.pos;
                down_ = false;
                released_ = true;
                transition = true;
                queue_.pop_front();
                continue;
        }
        break;  // a second transition waits for the next frame
    }
    if (overlayFilter)
        overlayFilter(*this);
}

void Input::reset() {
    queue_.clear();
    down_ = pressed_ = released_ = false;
    escapeDown_ = escapePressed_ = escapeSwallowed_ = false;
}

}  // namespace engine
