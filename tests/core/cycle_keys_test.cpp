// The three key points of a step and the keys each acts on, and the fixed
// layout of the tracking screen with its function-key line.

#include "core/cycle_keys.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "core/tracking_screen.h"
#include "support/cycle_fixture.h"

namespace kiertola::core {
namespace {

using testing::Cycle;

// LeftWaiting: not read, for a point still to come.
enum class Effect { None, PulsesFaster, PulsesSlower, ChoiceWithoutPair, StartPair, TableViewer, Exit, LeftWaiting };

struct KeyCase {
    std::uint8_t scanCode;
    KeyPoint point;
    Effect effect;
};

// What the operator gets from each function key at each point of a step.
std::vector<KeyCase> keyCases() {
    namespace scan = platform::scan;
    struct Row {
        std::uint8_t scanCode;
        Effect atPoint1, atPoint2, atPoint3;
    };
    // None means the key is read and lost, LeftWaiting that it stays in the keyboard buffer for a
    // later point. F10 ends the program at each point, and F4 is taken at each point without
    // effect.
    const Row rows[] = {
        {scan::F1, Effect::None, Effect::LeftWaiting, Effect::None},  // without antenna control
        {scan::F2, Effect::PulsesFaster, Effect::LeftWaiting, Effect::LeftWaiting},
        {scan::F3, Effect::PulsesSlower, Effect::LeftWaiting, Effect::LeftWaiting},
        {scan::F4, Effect::None, Effect::None, Effect::None},
        // At point 1 of a tracking step (the satellite set up is tracked
        // until its first search) F5, F6 and F7 wait for point 2.
        {scan::F5, Effect::LeftWaiting, Effect::ChoiceWithoutPair, Effect::None},
        {scan::F6, Effect::LeftWaiting, Effect::ChoiceWithoutPair, Effect::None},
        {scan::F7, Effect::LeftWaiting, Effect::StartPair, Effect::None},
        {scan::F8, Effect::None, Effect::LeftWaiting, Effect::LeftWaiting},
        {scan::F9, Effect::TableViewer, Effect::LeftWaiting, Effect::LeftWaiting},
        {scan::F10, Effect::Exit, Effect::Exit, Effect::Exit},
    };
    std::vector<KeyCase> cases;
    // Ten rows become 30 cases, each run on its own tracker, so a key left waiting in one cannot
    // reach the next.
    for (const Row& row : rows) {
        cases.push_back({row.scanCode, kKeyPoint1, row.atPoint1});
        cases.push_back({row.scanCode, kKeyPoint2, row.atPoint2});
        cases.push_back({row.scanCode, kKeyPoint3, row.atPoint3});
    }
    return cases;
}

TEST(CycleKeys, EachKeyPointActsOnItsOwnKeysOnly) {
    for (const KeyCase& c : keyCases()) {
        const std::string label = "scan " + std::to_string(c.scanCode) + " at point " + std::to_string(c.point);
        Cycle cycle(testing::kCycleClock, "");  // a key wait ends the run
        Tracker& t = cycle.tracker();
        // A start pair other than the satellite followed, so that F7 has something to start and
        // the change from ISS to AO-7 shows.
        t.startup.pairParameter = "5";
        t.startup.startPairFirst = "AO-7";
        t.startup.startPairSecond = "FO-29";
        cycle.follow("ISS");
        // Inside the range, with room on both sides: one step of ten pauses makes it 1 or 21.
        t.frequency.audiblePulseInterval = 11 * t.config.pulsePause;
        // A known time in place, so that the table viewer's clearing of it can be told from a key
        // that leaves the footprint alone.
        t.overlays.footprint.lastFootprintTime = 316.4;
        t.cycle.changeMarker = ChangeMarker::Normal;
        // A function key comes as two bytes, 0 and then the scan code; a letter has its character
        // as the first.
        ASSERT_TRUE(t.pc.keyboard.push({0, c.scanCode}));
        StepOutcome outcome = StepOutcome::Continue;
        // ended holds an exit code if the program ended within the key point and is empty if
        // readKeyPoint returned; only then has outcome been set.
        const std::optional<int> ended = cycle.run([&](Tracker& tracker) { outcome = readKeyPoint(tracker, c.point); });

        const int pause = t.config.pulsePause;
        const bool choosing = c.effect == Effect::ChoiceWithoutPair;
        const bool exiting = c.effect == Effect::Exit;
        EXPECT_EQ(ended.has_value(), choosing || exiting) << label;
        if (exiting) {
            // The EXPECT above does not stop the test, so value_or keeps an empty optional from
            // being read.
            EXPECT_EQ(ended.value_or(-1), 0) << label;
        }
        if (choosing) {
            EXPECT_EQ(ended.value_or(-1), 124) << label;  // waiting for the satellite's number
            EXPECT_EQ(cycle.text(1, 3, 46), "Valitaan satelliitti * no (tai kierratys 0) ? ") << label;
            EXPECT_FALSE(t.choice.alternationOn) << label;
            EXPECT_EQ(t.cycle.changeMarker, ChangeMarker::KeptTime) << label;
            continue;
        }
        if (exiting) {
            EXPECT_EQ(t.pc.video.mode(), platform::VideoMode::Text) << label;
            EXPECT_TRUE(t.pc.video.directVideo()) << label;
            continue;
        }
        const bool startPair = c.effect == Effect::StartPair;
        EXPECT_EQ(outcome, startPair ? StepOutcome::SatelliteChanged : StepOutcome::Continue) << label;
        EXPECT_EQ(t.choice.currentSatellite, startPair ? "AO-7" : "ISS") << label;
        EXPECT_EQ(t.choice.alternationOn, startPair) << label;
        // From 11 pauses F2 goes down ten to 1 and F3 up ten to 21; for the other keys 11 stays.
        const int interval = c.effect == Effect::PulsesFaster   ? pause
                             : c.effect == Effect::PulsesSlower ? 21 * pause
                                                                : 11 * pause;
        EXPECT_EQ(t.frequency.audiblePulseInterval, interval) << label;
        const bool viewer = c.effect == Effect::TableViewer;
        if (viewer) {
            // The table viewer uses the same screen, so afterwards the footprint has no last time
            // and is marked as gone with it.
            EXPECT_FALSE(t.overlays.footprint.lastFootprintTime) << label;
            EXPECT_TRUE(t.overlays.footprint.goneWithScreen) << label;
        } else {
            EXPECT_EQ(t.overlays.footprint.lastFootprintTime, 316.4) << label;
        }
        EXPECT_EQ(t.pc.video.viewportLeft(), 1) << label;  // the map's viewport, after the table viewer too
        const bool left = c.effect == Effect::LeftWaiting;
        EXPECT_EQ(!t.pc.keyboard.empty(), left) << label;
        if (!startPair) {
            EXPECT_EQ(t.cycle.changeMarker, left ? ChangeMarker::Normal : ChangeMarker::OtherKey) << label;  // the key's first byte, once read
        }
    }
}

// A search step has no points 2 and 3: F5, F6 and F7 read at its point 1
// are lost, as a key pressed during the search of a pass is.
TEST(CycleKeys, AtPoint1OfASearchStepTheSatelliteKeysAreLost) {
    namespace scan = platform::scan;
    for (const std::uint8_t key : {scan::F5, scan::F6, scan::F7}) {
        Cycle cycle;
        Tracker& t = cycle.tracker();
        t.startup.pairParameter = "5";
        t.startup.startPairFirst = "AO-7";
        cycle.follow("ISS");
        // Right after follow the satellite is still tracked; one step brings the tracker into the
        // AOS search, and the assertion makes sure the key is really read in that phase.
        cycle.step();  // the search begins
        ASSERT_EQ(orbit::phaseOf(t.search), orbit::CyclePhase::AosSearch);
        ASSERT_TRUE(t.pc.keyboard.push({0, key}));
        EXPECT_EQ(readKeyPoint(t, kKeyPoint1), StepOutcome::Continue);
        // Taken from the buffer with no effect: left in it, the key would act at a later step's
        // point 2.
        EXPECT_TRUE(t.pc.keyboard.empty()) << int{key};
        EXPECT_EQ(t.choice.currentSatellite, "ISS");
    }
}

// A key of point 1 pressed while a real-time step waits at point 2 acts at
// point 1 of the next step; F1 waits for point 3 of the same step.
TEST(CycleKeys, AFunctionKeyOfALaterPointWaitsForIt) {
    Cycle cycle(testing::kCycleClock, "");
    Tracker& t = cycle.tracker();
    cycle.follow("ISS");
    const int pause = t.config.pulsePause;
    t.frequency.audiblePulseInterval = 11 * pause;
    ASSERT_TRUE(t.pc.keyboard.push({0, platform::scan::F2}));
    // F2 belongs to point 1, so points 2 and 3 pass it by and the interval stays at 11 pauses; the
    // next point 1 takes it and makes it one.
    EXPECT_EQ(readKeyPoint(t, kKeyPoint2), StepOutcome::Continue);
    EXPECT_EQ(readKeyPoint(t, kKeyPoint3), StepOutcome::Continue);
    EXPECT_EQ(t.frequency.audiblePulseInterval, 11 * pause);
    EXPECT_EQ(readKeyPoint(t, kKeyPoint1), StepOutcome::Continue);
    EXPECT_EQ(t.frequency.audiblePulseInterval, pause);
    EXPECT_TRUE(t.pc.keyboard.empty());

    ASSERT_TRUE(t.pc.keyboard.push({0, platform::scan::F1}));
    readKeyPoint(t, kKeyPoint2);
    EXPECT_FALSE(t.pc.keyboard.empty());
    readKeyPoint(t, kKeyPoint3);
    EXPECT_TRUE(t.pc.keyboard.empty());
}

TEST(CycleKeys, ALetterReadAtAKeyPointBecomesTheChangeMarker) {
    Cycle cycle(testing::kCycleClock, "");
    Tracker& t = cycle.tracker();
    cycle.follow("ISS");
    for (const KeyPoint point : {kKeyPoint1, kKeyPoint2, kKeyPoint3}) {
        // The first byte is not 0, so the key is no function key and each point reads it at once.
        ASSERT_TRUE(t.pc.keyboard.push({'u', 22}));
        EXPECT_EQ(readKeyPoint(t, point), StepOutcome::Continue);
        EXPECT_EQ(t.cycle.changeMarker, ChangeMarker::RedrawAfterChange);
        // Reset, so that the next point has to set the marker itself.
        t.cycle.changeMarker = ChangeMarker::Normal;
    }
}

// From one pulse pause up to 101 in steps of ten.
TEST(CycleKeys, F2AndF3MoveTheAudiblePulseIntervalWithinItsRange) {
    Cycle cycle(testing::kCycleClock, "");
    Tracker& t = cycle.tracker();
    cycle.follow("ISS");
    const int pause = t.config.pulsePause;
    int& interval = t.frequency.audiblePulseInterval;
    interval = pause;
    fasterAudiblePulses(t);
    EXPECT_EQ(interval, pause);
    // Ten presses lead from 1 to 101 pauses; the last two meet the upper limit and change nothing.
    // One press back gives 91, which shows that the presses past the limit were not counted.
    for (int k = 1; k <= 12; ++k) slowerAudiblePulses(t);
    EXPECT_EQ(interval, 101 * pause);
    fasterAudiblePulses(t);
    EXPECT_EQ(interval, 91 * pause);
}

// The tracking screen of a pair in test mode, each text where it belongs.
TEST(TrackingScreen, EveryTextStandsAtItsPlace) {
    Cycle cycle;
    Tracker& t = cycle.tracker();
    t.testMode.testStep = 20;
    cycle.follow("ISS", "SO-50");
    // An AOS time above 2 is a real day number: 1.0 marks one not computed and 2.0 stands there
    // without a pair. The screen texts are part of the condition because they say that the first
    // step after the search has been drawn.
    cycle.stepUntil([&](Tracker& tracker) {
        return tracker.choice.currentSatellite == "ISS" && tracker.search.nextAos[2].aosTime > 2 &&
               cycle.text(1, 1, 8) == "AOS: UTC" && cycle.text(5, 10, 4) == " 2. ";
    });
    // The column header of that first step after the search covers the arrow,
    // which the next step writes again.
    EXPECT_EQ(cycle.text(4, 3, 1), " ");
    cycle.step();
    struct Place {
        int column, row;
        const char* pattern;
    };
    // The arrows are written as (↑|↓) and not as a bracket class, since std::regex on char works
    // byte by byte and each arrow takes several bytes in UTF-8.
    const std::vector<Place> places = {
        {1, 1, R"(AOS: UTC \d{4} \d\d\.\d\d\. )"},
        {27, 1, R"(El--> [ \d]\d UTC \d{4} \d\d\.\d\d\. )"},
        {59, 1, R"(LOS: UTC \d{4} \d\d\.\d\d\.)"},
        {1, 2, R"(Etaisyys maapallosta +\d+ km, asemasta +\d+ km)"},
        {1, 3, R"(El (↑|↓) [ \d-]{3} Az [ \d]{3}    )"},
        {4, 3, "(↑|↓) "},
        {18, 3, " {12}"},
        {32, 3, R"(12\.11\.26  Vaihe [ \d]{3}/256  Kierros  [ \d]{6})"},
        {5, 9, R"( 1\. [ \d]\d\.\d\d hh\.mm  [ \d]\d min )"},
        {5, 10, R"( 2\. [ \d]\d\.\d\d hh\.mm  [ \d]\d min )"},
        {5, 11, R"( 2\. SO-50           )"},
        {5, 12, R"( AOS \d{4} El--> [ \d]\d  )"},
        {36, 12, R"( \d\d\.\d\d\.\d\d )"},
        {5, 13, R"( 1\. ISS )"},
        {48, 13, R"(TEST  KIERTOLA VIRTA 08\.03\.94 )"},
        {1, 20, R"(UpDown      ISS      )"},
        {27, 20, R"(<---  Pulssiohjaus)"},
    };
    for (const Place& place : places) {
        const std::string expected = place.pattern;
        // From the column to the end of the 80-column row: column 59 gives 22 characters. It needs
        // a name, because regex_search with a match object does not accept a temporary string.
        const std::string text = cycle.text(place.column, place.row, 80 - place.column + 1);
        std::smatch match;
        // Anchored at the start only, so a text must begin at its place but may be followed by
        // others in the same row.
        EXPECT_TRUE(std::regex_search(text, match, std::regex("^" + expected)))
            << "(" << place.column << "," << place.row << "): " << text;
    }
}

TEST(TrackingScreen, TheFunctionKeyLineSaysWhichKeysWork) {
    struct Case {
        bool antennaControl;
        double azSupervisionHours, elSupervisionHours;
        const char* pairParameter;
        const char* line;
    };
    // F1 is named only with antenna control, and F8 only if in addition one of the two supervision
    // times is above 0. The fewer the keys, the wider the gaps between them.
    const std::vector<Case> cases = {
        {true, 0.02, 0, "", "    F1=SUUNTA  F5=SAT  F6=SATPARIT  F7=ALKUPARI  F8=ROTAATT  F10=EXIT"},
        {true, 0, 0.01, "3", "    F1=SUUNTA  F5=SAT  F6=SATPARIT  F7=ALKUPARI  F8=ROTAATT  F10=EXIT"},
        {true, 0, 0, "3", "    F1=SUUNTA     F5=SAT     F6=SATPARIT     F7=ALKUPARI    F10=EXIT"},
        {false, 0.02, 0.01, "3", "      F5=SAT        F6=SATPARIT        F7=ALKUPARI        F10=EXIT"},
        {false, 0.02, 0.01, "", "      F5=SAT                  F6=SATPARIT                  F10=EXIT"},
    };
    for (const Case& c : cases) {
        Cycle cycle(testing::kCycleClock, "");
        Tracker& t = cycle.tracker();
        cycle.follow("ISS");
        t.antenna.antennaControl = c.antennaControl;
        t.config.azSupervisionHours = c.azSupervisionHours;
        t.config.elSupervisionHours = c.elSupervisionHours;
        t.startup.pairParameter = c.pairParameter;
        drawFunctionKeyLine(t);
        const auto& texts = t.pc.video.graphicTexts();
        // The line is looked up by the position it is drawn at, not by its text, so a wrong text
        // shows up as a difference.
        const auto line = std::find_if(texts.begin(), texts.end(),
                                       [](const platform::GraphicText& text) { return text.x == 71 && text.y == 213; });
        ASSERT_NE(line, texts.end());
        EXPECT_EQ(line->text, c.line);
        EXPECT_EQ(line->colour, 12);
        // Eight pixels a character: the first line has 69, which puts the position at 70 + 552 =
        // 622.
        EXPECT_EQ(t.pc.video.currentX(), 70 + 8 * static_cast<int>(std::string(c.line).size()));
    }
}

}  // namespace
}  // namespace kiertola::core
