/*
 * Holds the process's one set of hooks, built on first call.
 */
#include "engine/automation/Autoplay.h"

namespace engine::automation {

AutoplayHooks& autoplayHooks() {
    static AutoplayHooks hooks;
    return hooks;
}

}  // namespace engine::automation
