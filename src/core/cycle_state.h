#pragma once
// The main cycle's per-satellite display state, the satellite choice of the
// followed pair, and the switching within the pair. The phase of the cycle
// and the predicted passes belong to the pass search (orbit/search_state.h).

#include <cstdint>
#include <optional>
#include <string>

namespace kiertola::core {

enum class ChangeMarker {
    Normal,               // "x"
    KeptTime,             // "s": the satellite was changed without reading the clock
    RedrawAfterChange,    // "u": the first step after such a change, or a typed "u"
    OtherKey,             // any other key read at a key point (0 for an extended key)
};

// What the arrow at (4,3) says; Unknown from a set-up until the elevation
// first moves.
enum class ArrowDirection { Unknown, Rising, Setting };

struct CycleState {
    bool staticTextsStale = true;  // rows 3, 11, 12 and 13 are to be written again
    // Shares its storage with the first byte of every key read at a key
    // point: "s" and "u" typed there act as the markers do.
    ChangeMarker changeMarker = ChangeMarker::Normal;
    // The direction the arrow shows, and the farthest elevation (degrees)
    // the satellite went that way since the arrow last turned; both
    // forgotten at every set-up.
    std::optional<double> lastArrowElevation;
    ArrowDirection arrowDirection = ArrowDirection::Unknown;
    bool attitudeHeaderShown = false; // "Antennikulma     astetta" is at (53,2)
    std::string otherSatelliteLine;     // row 11
    std::string otherSatelliteAosLine;  // row 12
    // The number of the device notice on row 16 (platform::DeviceNotice);
    // kNoDeviceNoticeShown when the row is to be written again.
    std::uint64_t deviceNoticeShown = kNoDeviceNoticeShown;
    static constexpr std::uint64_t kNoDeviceNoticeShown = UINT64_MAX;
    bool transmitLineShown = false;  // " Ftx = ..." stands at (53,16)
};

// The marker a key read at a key point leaves: its first byte.
ChangeMarker changeMarkerOfKey(char firstByte);

struct SatelliteChoice {
    std::string currentSatellite;  // the satellite the cycle computes; at most 13 characters
    std::string firstSatellite, secondSatellite;  // second empty with one satellite
    // One satellite chosen twice, its names told apart ("1-ISS", "2-ISS"):
    // the name both were chosen as, whose set both follow. Empty otherwise.
    std::string sharedElementsName;
    bool alternationOn = false;
    int choiceIndex = 1;  // which of the pair the keyboard choice asks for
    int listFirst = 1, listLast = 0;  // the page of the element file's names shown next
};

struct AlternationState {
    bool switchArmed = false;   // an automatic switch is allowed once the followed satellite is down
    bool switchAllowed = true;  // cleared for a step just before the first satellite's AOS
};

}  // namespace kiertola::core
