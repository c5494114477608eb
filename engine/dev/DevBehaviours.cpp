#include "engine/dev/DevBehaviours.h"
namespace engine::dev {
void registerDevBehaviours(BehaviourRegistry&) {}
}  // namespace engine::dev
