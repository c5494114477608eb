#include "flow/AdvertisingService.h"

namespace flow {
namespace {
AdvertisingService* gService = nullptr;
}

AdvertisingService* advertising() {
    return gService;
}

void setAdvertising(AdvertisingService* service) {
    gService = service;
}

}  // namespace flow
