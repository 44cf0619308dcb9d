/*
 * Keeps just the newest notice; the mutex makes a reader's copy hold number, text and flag of one
 * post.
 */
#include "platform/device_notices.h"

namespace kiertola::platform {

void DeviceNotices::post(std::string cp437, bool trouble) {
    const std::lock_guard lock(mutex_);
    latest_ = {latest_.number + 1, std::move(cp437), trouble};
}

DeviceNotice DeviceNotices::latest() const {
    const std::lock_guard lock(mutex_);
    return latest_;
}

}  // namespace kiertola::platform
