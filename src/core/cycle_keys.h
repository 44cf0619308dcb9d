#pragma once
// The keys of the tracking cycle. The keyboard is read at three points of a
// step: point 1 at the start of every step (search steps too), points 2 and 3
// in the middle of a tracking step, where a real-time step waits for its time
// (point 2 asks with Keyboard::pacedKeyPressed). Each point acts on its own
// keys only. Points 2 and 3 leave a function key that a later point acts on
// waiting for it (F1 for point 3; F2, F3, F8, F9 for point 1 of the next
// step); any other key read at a point that does not act on it is lost, so
// F5, F6 and F7 read at point 1 (in a pass search) are lost.

#include <array>
#include <cstdint>

#include "core/step_outcome.h"
#include "platform/keyboard.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

enum KeyPoint : unsigned { kKeyPoint1 = 1, kKeyPoint2 = 2, kKeyPoint3 = 4 };

struct CycleKey {
    std::uint8_t scanCode;
    unsigned keyPoints;  // the points that act on it
    StepOutcome (*action)(Tracker&);
};

StepOutcome antennaCorrections(Tracker& tracker);   // F1
StepOutcome fasterAudiblePulses(Tracker& tracker);  // F2
StepOutcome slowerAudiblePulses(Tracker& tracker);  // F3
StepOutcome singleSatelliteKey(Tracker& tracker);   // F5
StepOutcome storedPairKey(Tracker& tracker);        // F6
StepOutcome startPairKey(Tracker& tracker);         // F7
StepOutcome releaseRotatorLocks(Tracker& tracker);  // F8
StepOutcome tableViewerKey(Tracker& tracker);       // F9
StepOutcome exitKey(Tracker& tracker);              // F10

inline constexpr std::array<CycleKey, 9> kCycleKeys = {{
    {platform::scan::F1, kKeyPoint1 | kKeyPoint3, antennaCorrections},
    {platform::scan::F2, kKeyPoint1, fasterAudiblePulses},
    {platform::scan::F3, kKeyPoint1, slowerAudiblePulses},
    {platform::scan::F5, kKeyPoint2, singleSatelliteKey},
    {platform::scan::F6, kKeyPoint2, storedPairKey},
    {platform::scan::F7, kKeyPoint2, startPairKey},
    {platform::scan::F8, kKeyPoint1, releaseRotatorLocks},
    {platform::scan::F9, kKeyPoint1, tableViewerKey},
    {platform::scan::F10, kKeyPoint1 | kKeyPoint2 | kKeyPoint3, exitKey},
}};

// Reads one key if one is waiting; its first byte becomes changeMarker. A
// function key handled at this point acts.
StepOutcome readKeyPoint(Tracker& tracker, KeyPoint point);

// F10: back to the text screen, cleared, and the program ends with code 0.
[[noreturn]] void exitProgram(Tracker& tracker);

}  // namespace kiertola::core
