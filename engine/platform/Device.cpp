// (being written)
#include "engine/platform/Device.h"
namespace engine {
bool Device::openURL(const std::string& url) {
    urls_.push_back(url);
    return true;
}
}  // namespace engine
