/*
 * Looks up a slot's acquisition time, the slot number itself being the index.
 */
#include "radio/followed_satellite.h"

#include "tracker/tracker.h"

namespace kiertola::radio {

double acquisitionTime(const Tracker& tracker, int slot) {
    return tracker.search.nextAos[static_cast<std::size_t>(slot)].aosTime;
}

}  // namespace kiertola::radio
