/*
 * Keeps one RunState, built on first use; a reset assigns into that same object, so references to
 * its fields stay valid.
 */
#include "flow/RunState.h"

namespace flow {

RunState& runState() {
    static RunState state;
    return state;
}

void resetRunState() {
    runState() = RunState{};
}

}  // namespace flow
