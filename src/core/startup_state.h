#pragma once
// What start-up decides for the whole run from the command-line parameters.

#include <string>
#include <string_view>

namespace kiertola::core {

// Parameter [1]. "k", "s" and "e" start without dialogues, straight to
// antenna control, and choose the map's direction-line style; "?" shows the
// help pages. Any other value is emptied before the settings summary; test
// mode chosen in the start dialogue makes it "k".
enum class StartMode {
    None,         // "": with the dialogues
    MovingLine,   // "k"
    PulsedLine,   // "s"
    NoLine,       // "e"
    Help,         // "?"
    Other,        // anything else as typed
};

// Parameter [2] as the program compares it: "r" or "R", "x" or "X", or
// anything else. "r" reaches the pass search as its cut after one revolution
// (orbit::SearchState::cutAfterOneRevolution), which the search drops when it
// cannot help and F5, F6 and F7 restore.
enum class SearchOption {
    None,
    CutAfterOneRevolution,  // "r": a pair member's AOS search stops after one revolution
    StartPairOnlyForF7,     // "x": the stored pair is not followed at the start, only kept for F7
};

struct StartupState {
    StartMode startMode = StartMode::None;
    std::string savedSearchOption;  // parameter [2] as typed; F5, F6 and F7 restore the option from it
    std::string pairParameter;      // parameter [3], at most 2 characters; non-empty enables F7
    int pairNumber = 0;
    std::string requestedPairFirst, requestedPairSecond;  // the pair to take at the next choice
    std::string startPairFirst, startPairSecond;          // the pair of the start, for F7
    int lastExtendedKey = 0;  // of the rotator-enable dialogue
};

// The start mode parameter [1] (cut to two characters) gives.
StartMode startModeOf(std::string_view parameter);

// "k", "s" and "e" start without dialogues, straight to antenna control.
inline bool isStartMode(StartMode mode) {
    return mode == StartMode::MovingLine || mode == StartMode::PulsedLine || mode == StartMode::NoLine;
}

}  // namespace kiertola::core
