#pragma once
// The satellite the tracking cycle follows, as program control gives it to
// frequency control: its name and the pair it belongs to.

#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

struct FollowedSatellite {
    std::string_view name;    // the satellite computed now (at most 13 characters)
    std::string_view first;   // the pair's first satellite
    std::string_view second;  // its second; empty with one satellite
    // The pass records' slot: 1 for the first satellite, 2 otherwise.
    int passSlot() const { return name == first ? 1 : 2; }
};

// The predicted acquisition of the slot's pass (day number; 1.0 before its
// search, 2.0 for slot 2 without a pair).
double acquisitionTime(const Tracker& tracker, int slot);

}  // namespace kiertola::radio
