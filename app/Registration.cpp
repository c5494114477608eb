#include "app/Registration.h"

#include "engine/content/Fields.h"
#include "engine/dev/DevBehaviours.h"

namespace app {

void registerAllBehaviours() {
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::dev::registerDevBehaviours(engine::BehaviourRegistry::instance());
}

}  // namespace app
