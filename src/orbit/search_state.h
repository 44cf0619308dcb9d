#pragma once
// The prediction of the next pass: what the search saved at its start and the
// texts of its last result.

#include <string>

namespace kiertola::orbit {

struct SearchState {
    double aosTriggerElevation = -10;       // degrees; -10 at each search start
    double previousSearchElevation = -100;  // degrees; -100 after a set-up
    double searchStartTime = 0;             // day number
    // The calendar at the search start, put back when the search ends.
    double savedDayStart = 0;
    double savedCalDay = 1;
    int savedCalMonth = 1;
    double savedCalYear2 = 0;
    int savedCalLeap = 0;
    // A search that found no pass in its window: the day number at which the
    // window has passed and the satellite is searched again; 0 otherwise.
    double searchWindowEnd = 0;
    std::string aosText, maxText, losText;  // at most 45 characters each
};

}  // namespace kiertola::orbit
