/*
 * publish() stores one pending action and reports it through onChange. The constructor hooks the
 * input's device watcher, so a device event of the same kind clears the action and reports again.
 * The destructor unhooks the watcher because it captures this.
 */
#include "engine/input/PointerRelay.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

PointerRelay::PointerRelay(Input& input) : input_(input) {
    input_.deviceWatcher = [this](Input::PointerAction action, Vec2) { arrived(action); };
}

PointerRelay::~PointerRelay() {
    input_.deviceWatcher = nullptr;
}

void PointerRelay::publish(Input::PointerAction action, Vec2 screen) {
    pending_ = Action{nextId_++, action, screen};
    last_ = screen;
    if (action != Input::PointerAction::Move)
        fingerDown_ = action == Input::PointerAction::Down;
    if (onChange)
        onChange(pending_);
}

namespace {
const char* actionName(Input::PointerAction a) {
    return a == Input::PointerAction::Down ? "down" : a == Input::PointerAction::Up ? "up" : "move";
}
}  // namespace

void PointerRelay::arrived(Input::PointerAction action) {
    // Only the kind is compared, not the point. With a down pending, a device move counts as
    // unasked and the down stays pending.
    if (!pending_ || pending_->action != action) {
        // Real input all the same (it is queued); a stray touch shows up here.
        ++unasked_;
        log::error(std::string("input relay: a ") + actionName(action) +
                   " from the device that nobody asked for (waiting for " +
                   (pending_ ? actionName(pending_->action) : "nothing") + ")");
        return;
    }
    pending_.reset();
    if (onChange)
        onChange(pending_);
}

}  // namespace engine
