// Sends a scripted player's pointer actions out through the device instead of
// applying them: each action is published, and the player waits, running no
// frame, until the same action comes back as real input from the platform. A
// browser test reads the published action and turns it into a touch, so the
// game is played through the same path as a child's finger, and the game's
// clock holds while the touch is on its way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class PointerRelay {
  public:
    struct Action {
        std::uint64_t id = 0;  ///< counts up from 1
        Input::PointerAction action = Input::PointerAction::Down;
        Vec2 screen;  ///< pixels of the game's screen, origin top left
    };

    /// Listens to the device pointer events of `input` while it lives.
    explicit PointerRelay(Input& input);
    ~PointerRelay();
    PointerRelay(const PointerRelay&) = delete;
    PointerRelay& operator=(const PointerRelay&) = delete;

    /// Sends an action out; it is pending until the device delivers one of its kind.
    void publish(Input::PointerAction action, Vec2 screen);
    /// The action sent out and not yet come back.
    const std::optional<Action>& pending() const { return pending_; }
    bool holding() const { return pending_.has_value(); }
    /// The last point sent out (a move to it again would not move a finger).
    std::optional<Vec2> lastPoint() const { return last_; }
    /// Whether a finger the relay put down is still on the screen.
    bool fingerDown() const { return fingerDown_; }
    /// Device pointer events that came while nothing of their kind was pending.
    long long unasked() const { return unasked_; }

    /// Told whenever the pending action changes: the new one, or none once it arrived.
    std::function<void(const std::optional<Action>&)> onChange;

  private:
    void arrived(Input::PointerAction action);

    Input& input_;
    std::optional<Action> pending_;
    std::optional<Vec2> last_;
    bool fingerDown_ = false;
    std::uint64_t nextId_ = 1;
    long long unasked_ = 0;
};

}  // namespace engine
