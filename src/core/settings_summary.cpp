/*
 * Writes the configuration as coloured Finnish text lines on the text screen. Lines holding values
 * are built from tracker.config, the rest come from constant tables, and both kinds go through one
 * helper that places, colours and cuts them. The supervision line is picked from a table by four
 * flags, and a compile-time check proves that the pick is unambiguous. The configuration must be
 * loaded first, and the screen is not cleared here.
 */
#include "core/settings_summary.h"

#include <array>
#include <string>
#include <string_view>

#include "core/orbit_model_texts.h"
#include "data/numbers.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tracker/tracker.h"

namespace kiertola::core {

namespace {

// The view does not own its characters, so it must point at text that outlives the entry, as the
// literals in kFixedTexts do.
struct PlacedText {
    int column;
    int row;
    int colour;
    std::string_view text;
};

// The texts that do not depend on the configuration.
constexpr std::array<PlacedText, 7> kFixedTexts = {{
    {7, 9, 14, "Down/Up-taajuusohjaus rinnakkaisportin liitännöillä no 14 ja no 16"_cp},
    {6, 12, 11, "Käytä tukiohjelmia PARIVAL ASETUS KANAVAT SIJAINTI RATAPAIV JAKSOT ROTKAL"_cp},
    {12, 14, 14, "Suuntakorjaus antennin ohjauksessa <F1>  Keskeytys  <F10>"_cp},
    {12, 15, 14, "Yksittäisten satelliittien valinta <F5>  PARIVAL.DTA  <F6>"_cp},
    {13, 16, 11, "Paluu käynnistettäessä valittuun satelliittipariin <F7>"_cp},
    {4, 17, 10, "Kahden satelliitin seuranta voidaan valita itsetoimivasti vuorottelevaksi"_cp},
    {3, 18, 10, "Samanaikaisesti kuultavista  satelliiteista on prioriteetti ensin valitulla"_cp},
}};

// kFixedTexts leaves this row free between its rows 12 and 14; a fixed text added here would be
// written over the supervision line.
constexpr int kSupervisionRow = 13;
constexpr int kSupervisionColour = platform::kLightRed;

// A lock flag that a line requires set or clear, or that does not matter
// because its axis is not supervised.
enum class Lock { Set, Clear, Any };

// For a wanted Clear the comparison (wanted == Lock::Set) gives false, so it matches only when the
// lock flag is false too.
constexpr bool matches(Lock wanted, bool lock) { return wanted == Lock::Any || (wanted == Lock::Set) == lock; }

// One possible text for row 13 with the condition for showing it. The two supervision flags must
// agree exactly, while each lock goes through matches(), so Any belongs only on an axis whose
// supervision flag is false.
struct SupervisionLine {
    bool azimuthSupervised;
    bool elevationSupervised;
    Lock azimuthLock;
    Lock elevationLock;
    int column;
    std::string_view text;

    constexpr bool fits(bool azOn, bool elOn, bool azLock, bool elLock) const {
        return azimuthSupervised == azOn && elevationSupervised == elOn && matches(azimuthLock, azLock) &&
               matches(elevationLock, elLock);
    }
};

// Row 13: which rotators are supervised and which stay stopped after a fault
// until F8.
constexpr std::array<SupervisionLine, 9> kSupervisionLines = {{
    {true, true, Lock::Set, Lock::Set, 9, "AZ- ja EL-ohjausvalvonta. AZ- ja EL-ohjauslukitus, poisto <F8>"_cp},
    {true, true, Lock::Set, Lock::Clear, 12, "AZ- ja EL-ohjausvalvonta.  AZ-ohjauslukitus, poisto <F8>"_cp},
    {true, true, Lock::Clear, Lock::Set, 12, "AZ- ja EL-ohjausvalvonta.  EL-ohjauslukitus, poisto <F8>"_cp},
    {true, true, Lock::Clear, Lock::Clear, 18, "AZ- ja EL-ohjausvalvonta. Ei ohjauslukitusta"_cp},
    {true, false, Lock::Set, Lock::Any, 16, "AZ-ohjausvalvonta. AZ-ohjauslukitus, poisto <F8>"_cp},
    {true, false, Lock::Clear, Lock::Any, 24, "AZ-ohjausvalvonta, ei lukitusta"_cp},
    {false, true, Lock::Any, Lock::Set, 16, "EL-ohjausvalvonta. EL-ohjauslukitus, poisto <F8>"_cp},
    {false, true, Lock::Any, Lock::Clear, 24, "EL-ohjausvalvonta, ei lukitusta"_cp},
    {false, false, Lock::Any, Lock::Any, 26, "Ei antennien ohjausvalvontaa"_cp},
}};

// Every combination of the four flags has exactly one line.
constexpr bool eachCombinationHasOneLine() {
    // Bits 0 and 1 stand for azimuth and elevation supervision, bits 2 and 3 for their locks.
    // Flags 5 is azimuth supervised and locked: only the fifth line fits, at column 16, and flags
    // 13 gives the same line because the elevation lock is ignored there.
    for (int flags = 0; flags < 16; ++flags) {
        int found = 0;
        for (const SupervisionLine& line : kSupervisionLines)
            if (line.fits(flags & 1, flags & 2, flags & 4, flags & 8)) ++found;
        if (found != 1) return false;
    }
    return true;
}
// Changing the table so that a combination loses its line or gets two stops the build. Turning the
// fourth line's elevation lock into Any, for example, would make flags 11 fit both it and the
// third line.
static_assert(eachCombinationHasOneLine());

const SupervisionLine& supervisionLine(const data::Config& config) {
    for (const SupervisionLine& line : kSupervisionLines)
        if (line.fits(data::azSupervisionOn(config), data::elSupervisionOn(config), config.azLock, config.elLock))
            return line;
    // Not reached, since the static_assert guarantees a hit in the loop; it only gives the
    // function a return value on its last path.
    return kSupervisionLines.back();
}

// The width of 2 is a minimum, so a larger threshold makes the text longer and the cut is left to
// writeAt.
std::string thresholdText(const data::Config& config) {
    return std::string("Antennien ohjauskynnys "_cp) + data::formatReal(config.controlThreshold, 2, 0) +
           std::string(" astetta"_cp);
}

std::string portAndPulseText(const data::Config& config) {
    return std::string("Aikaero "_cp) + data::formatInteger(config.clockOffsetHours, 2) + std::string(" H * Lpt"_cp) +
           data::formatInteger(config.printerPort, 1) + std::string(" * ohjauspulssi "_cp) +
           data::formatInteger(config.pulseLength, 3) + std::string(" ms * väri="_cp) +
           data::formatInteger(config.mapColour, 2);
}

// Both texts are written from the same column; the two leading spaces indent the shorter one.
std::string_view pulseBeepText(const data::Config& config) {
    return config.pulseBeep ? "  Antaa Rx-taajuuden ohjauspulsseja vastaavat äänimerkit"_cp
                            : "Ei anna Rx-taajuuden ohjauspulsseja vastaavia äänimerkkejä"_cp;
}

// Cut at the end of the row: a value from a damaged file (a control
// threshold of 1e38 degrees has 39 digits) never runs on into the next row.
void writeAt(platform::Video& video, int column, int row, int colour, std::string_view text) {
    // The column goes to withinRow as well as to gotoXY, because the room left in the row depends
    // on where the text begins.
    video.gotoXY(column, row);
    video.setTextColor(colour);
    video.write(screen::withinRow(column, text));
}

}  // namespace

void showSettings(Tracker& tracker) {
    const data::Config& config = tracker.config;
    auto& video = tracker.pc.video;
    writeAt(video, 23, 6, 14, thresholdText(config));
    writeAt(video, 14, 7, 14, portAndPulseText(config));
    writeAt(video, 11, 10, 14, pulseBeepText(config));
    // The reference points into the constant table, not at a temporary, so it stays valid for the
    // write below.
    const SupervisionLine& supervision = supervisionLine(config);
    writeAt(video, supervision.column, kSupervisionRow, kSupervisionColour, supervision.text);
    // These rows are all different from the four written above, so the order of the writes does
    // not affect the result.
    for (const PlacedText& text : kFixedTexts) writeAt(video, text.column, text.row, text.colour, text.text);
    showModelSetting(tracker);
}

}  // namespace kiertola::core
