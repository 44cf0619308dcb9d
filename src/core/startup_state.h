#pragma once
// What start-up decides for the whole run: the command-line parameters, the
// message rows, and whether the antennas are under automatic control.

#include <string>
#include <string_view>

namespace kiertola::core {

struct StartupState {
    std::string startMode;          // parameter [1], at most 2 characters; "k", "s", "e" or ""
    std::string searchOption;       // parameter [2]: "r", "x" or as typed
    std::string savedSearchOption;  // parameter [2] as typed, restored by F5, F6 and F7
    std::string pairParameter;      // parameter [3], at most 2 characters; non-empty enables F7
    int pairNumber = 0;
    std::string requestedPairFirst, requestedPairSecond;  // the pair to take at the next choice
    std::string startPairFirst, startPairSecond;          // the pair of the start, for F7
    std::string versionText;
    double rxStartFrequency = 435.15;  // MHz
    int messageRowA = 5, messageRowB = 7, messageRowC = 18;
    bool antennaControl = false;
    std::string probeResult;  // "AZ" and/or "EL", at most 5 characters
    bool probeMode = true;
    int lastExtendedKey = 0;  // of the rotator-enable dialogue
};

// "k", "s" and "e" start without dialogues, straight to antenna control.
inline bool isStartMode(std::string_view startMode) {
    return startMode == "k" || startMode == "s" || startMode == "e";
}

}  // namespace kiertola::core
