// One satellite followed through a whole pass in test mode: the predicted
// AOS, culmination and LOS before it, the satellite's values and the QSO
// minutes while it is up, the next search once it has set. The predicted
// times are checked against the same orbit model stepped by seconds.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "e2e/tracking_runs.h"

namespace kiertola::testing {
namespace {

constexpr const char* kClock = "2026-11-12T12:00:00";  // 10:00 UTC with the clock offset of 2 h
constexpr double kNovember12 = 316;                    // day number of 12 November 2026

// The day number of an "hh.mm.ss" clock text of 12 November.
double dayNumberOfClock(const std::string& clockText) {
    const int hours = std::stoi(clockText.substr(0, 2));
    const int minutes = std::stoi(clockText.substr(3, 2));
    const int seconds = std::stoi(clockText.substr(6, 2));
    return kNovember12 + (hours + minutes / 60.0 + seconds / 3600.0) / 24;
}

double minuteOfDay(double dayNumber) { return (dayNumber - std::floor(dayNumber)) * 1440; }

class WholePassTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunSettings settings;
        settings.clock = kClock;
        settings.script = toChoiceInTestMode(20) + chooseOne(1) +  // the ISS, 20 s a second
                          "wait \"AOS: UTC\"\n" + dumpLine(out, "before.txt") + "wait \"Lev \"\n" +
                          dumpLine(out, "rise.txt") + "sleep 4\n" + dumpLine(out, "up.txt") + "wait \"QRX !\"\n" +
                          dumpLine(out, "set.txt") + "wait \"AOS: UTC\"\n";
        run = runHeadless(data.directory, settings);
        before = readDump(out, "before.txt");
        rise = readDump(out, "rise.txt");
        up = readDump(out, "up.txt");
        set = readDump(out, "set.txt");
    }
    TrackingData data;
    TempDirectory out;
    RunResult run;
    DumpedScreen before, rise, up, set;
};

TEST_F(WholePassTest, TheComingPassIsPredictedAsTheModelSteppedBySecondsHasIt) {
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    // Row 1 while the satellite is down.
    const std::regex aos(R"(AOS: UTC (\d{4}) 12\.11\.)");
    const std::regex culmination(R"(El--> ([ \d]\d) UTC (\d{4}) 12\.11\.)");
    const std::regex los(R"(LOS: UTC (\d{4}) 12\.11\.)");
    std::smatch aosMatch, culminationMatch, losMatch;
    const std::string aosText = before.text(1, 1, 20), maxText = before.text(27, 1, 24),
                      losText = before.text(59, 1, 20);
    ASSERT_TRUE(std::regex_match(aosText, aosMatch, aos)) << before.all();
    ASSERT_TRUE(std::regex_match(maxText, culminationMatch, culmination)) << before.all();
    ASSERT_TRUE(std::regex_match(losText, losMatch, los)) << before.all();

    PassFixture model(amateurSatellites2026(), kClock);
    model.setUp("ISS");
    const double start = model.tracker().time.computeTime;
    const double rising = model.crossing(start, -0.3, true);
    const double setting = model.crossing(model.crossing(rising, 0, true), -0.1, false);
    const double coarseMinutes = 0.01 / 15.4932177 * 1440;
    const double fineMinutes = 0.002 / 15.4932177 * 1440;
    const int aosMinute = minutesOf(aosMatch[1]);
    const int losMinute = minutesOf(losMatch[1]);
    EXPECT_GE(aosMinute, minuteOfDay(rising) - 0.5);
    EXPECT_LE(aosMinute, minuteOfDay(rising) + coarseMinutes + 0.5);
    EXPECT_GE(losMinute, minuteOfDay(setting) - 0.5);
    EXPECT_LE(losMinute, minuteOfDay(setting) + fineMinutes + 0.5);
    EXPECT_GT(minutesOf(culminationMatch[2]), aosMinute);
    EXPECT_LT(minutesOf(culminationMatch[2]), losMinute);

    // Row 9: the time until the AOS and the pass length in minutes.
    const std::regex passLine(R"( 1\. ([ \d]\d)\.(\d\d) hh\.mm  ([ \d]\d) min )");
    std::smatch passMatch;
    const std::string line = before.text(5, 9, 24);
    ASSERT_TRUE(std::regex_match(line, passMatch, passLine)) << before.all();
    EXPECT_NEAR(std::stoi(passMatch[3]), losMinute - aosMinute, 1);
    const double now = dayNumberOfClock(before.text(37, 12, 8));
    const double untilAos = std::stoi(passMatch[1]) * 60 + std::stoi(passMatch[2]);
    // (The line is for the instant before the last clock reading, up to 100 s
    // earlier while the satellite is far below the horizon.)
    EXPECT_NEAR(untilAos, aosMinute - minuteOfDay(now), 3) << line << " at " << before.text(37, 12, 8);
    // No QSO before the pass.
    EXPECT_EQ(before.text(18, 3, 12), std::string(12, ' '));
}

TEST_F(WholePassTest, WhileTheSatelliteIsUpTheScreenShowsWhereItIsAndTheMinutesLeft) {
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    // (The leading blank of the clock text may show the satellite's digit
    // drawn under it.)
    const std::regex clock(R"(\d\d\.\d\d\.\d\d )");
    for (const DumpedScreen* screen : {&before, &rise, &up, &set})
        EXPECT_TRUE(std::regex_match(screen->text(37, 12, 9), clock)) << screen->all();
    EXPECT_EQ(up.text(5, 13, 8), " 1. ISS ");
    EXPECT_EQ(up.text(48, 13, 4), "TEST");
    EXPECT_EQ(up.text(1, 3, 2), "El");
    EXPECT_EQ(up.text(42, 3, 5), "Vaihe");
    EXPECT_EQ(up.text(57, 3, 7), "Kierros");
    EXPECT_EQ(up.text(51, 3, 4), "/256");

    // Row 1: the point below the satellite; row 9 empty (the map shows there).
    EXPECT_TRUE(std::regex_match(up.text(63, 1, 16), std::regex(R"(Lev [ \d-]{3} Pit [ \d-]{4})"))) << up.all();
    EXPECT_EQ(up.text(1, 1, 60), std::string(60, ' ')) << up.all();
    EXPECT_EQ(up.text(5, 9, 24), std::string(24, ' ')) << up.all();
    // The arrow rises at the first step above the horizon.
    EXPECT_EQ(rise.text(4, 3, 1), "↑");
    EXPECT_EQ(rise.text(6, 3, 3), "  0");

    // The values of row 3 are those of the model at the previous clock reading.
    const double shownAt = dayNumberOfClock(up.text(37, 12, 8));
    PassFixture model(amateurSatellites2026(), kClock);
    model.setUp("ISS");
    const double elevation = model.elevationAt(shownAt);
    const Tracker& modelTracker = model.tracker();
    EXPECT_NEAR(std::stoi(up.text(6, 3, 3)), elevation, 3) << up.all();
    EXPECT_NEAR(std::stoi(up.text(48, 3, 3)), modelTracker.orbit.phase256, 3);
    EXPECT_NEAR(std::stoi(up.text(67, 3, 6)), modelTracker.orbit.orbitNumber, 1);
    EXPECT_EQ(up.text(32, 3, 8), "12.11.26");

    // The QSO minutes count down to the predicted LOS.
    const std::regex qso(R"(QSO +(\d+) min)");
    std::smatch qsoMatch;
    const std::string qsoText = up.text(18, 3, 12);
    ASSERT_TRUE(std::regex_match(qsoText, qsoMatch, qso)) << up.all();
    const int losMinute = minutesOf(before.text(68, 1, 4));
    EXPECT_NEAR(std::stoi(qsoMatch[1]), losMinute - minuteOfDay(shownAt), 1.5) << qsoText;
}

// While the satellite is up the map behind its pass line (row 9, screen rows
// 128 to 143) is put back at every step: nothing of the line's text cells
// stays on the map, its top pixel row neither.
TEST(PassLineStrip, WhileTheSatelliteIsUpTheMapShowsWholeWhereItsPassLineWas) {
    TrackingData data;
    RunSettings settings;
    settings.clock = kClock;
    settings.script = toChoiceInTestMode(20) + chooseOne(1) + "wait \"AOS: UTC\"\nwait \"Lev \"\nsleep 4\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    ASSERT_EQ(run.screen.text(5, 9, 24), std::string(24, ' ')) << run.screen.dump();
    int black = 0;
    for (int y = 128; y < 144; ++y)
        for (int x = 4 * 8; x < 28 * 8; ++x) black += run.screen.pixel(x, y) == 0;
    EXPECT_EQ(black, 0);
}

TEST_F(WholePassTest, OnceThePassHasSetTheNextOneIsSearched) {
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(set.text(38, 1, 5), "QRX !");
    EXPECT_EQ(set.text(1, 2, 80), std::string(80, ' '));
    EXPECT_EQ(set.text(1, 3, 80), std::string(80, ' '));
    // The final screen: the next pass, later than the first one's LOS.
    const ScreenCapture& after = run.screen;
    const std::regex aos(R"(AOS: UTC (\d{4}) 12\.11\.)");
    std::smatch match;
    const std::string next = after.text(1, 1, 20);
    ASSERT_TRUE(std::regex_match(next, match, aos)) << after.dump();
    EXPECT_GT(minutesOf(match[1]), minutesOf(before.text(68, 1, 4)));
    EXPECT_EQ(after.mode, platform::VideoMode::Graphics);
}

}  // namespace
}  // namespace kiertola::testing
