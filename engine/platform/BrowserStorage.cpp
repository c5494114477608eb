#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void persistToBrowserStorage() {
#ifdef __EMSCRIPTEN__
    // The page's script (web/pre.js) queues the copy behind one in flight.
    EM_ASM(if (Module.frostingPersist) Module.frostingPersist(););
#endif
}

}  // namespace engine
