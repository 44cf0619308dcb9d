// A pair followed through the cycle: the first satellite's pass is predicted,
// then the second's; the one whose AOS comes first is followed, and the first
// satellite has priority about two minutes before its AOS even while the
// second is still up. Option "r" cuts a member's search after one revolution.

#include <gtest/gtest.h>

#include <regex>

#include "e2e/tracking_runs.h"

namespace kiertola::testing {
namespace {

constexpr const char* kClock = "2026-11-12T12:00:00";  // 10:00 UTC

double dayNumberOfClock(const std::string& hhmmss) {
    return 316 + (std::stoi(hhmmss.substr(0, 2)) + std::stoi(hhmmss.substr(3, 2)) / 60.0 +
                  std::stoi(hhmmss.substr(6, 2)) / 3600.0) / 24;
}

// SO-50 first, the ISS second, in test mode: the ISS passes at 1648, 1823,
// 1959 and 2135 UTC, SO-50 rises at 2143 while the ISS is still up.
TEST(Alternation, ThePairIsFollowedPassByPassAndTheFirstSatelliteHasPriority) {
    TrackingData data;
    TempDirectory out;
    RunSettings settings;
    settings.clock = kClock;
    settings.script = toChoiceInTestMode(30) + choosePair(3, 1) + "wait \"ISS  Ratatiedot\"\n" +
                      dumpLine(out, "second.txt") + "wait \"AOS 2143\"\n" + dumpLine(out, "following-second.txt") +
                      "wait \"AOS: UTC 2143\"\n" + dumpLine(out, "priority.txt") + "wait \"QSO\"\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();

    // Once the first satellite's pass is known, the second is set up.
    const DumpedScreen second = readDump(out, "second.txt");
    EXPECT_EQ(second.text(3, 1, 26), "ISS  Ratatiedot 12.11.26  ") << second.all();

    // The ISS, whose pass comes first, is followed; rows 9 to 12 tell both.
    const DumpedScreen following = readDump(out, "following-second.txt");
    EXPECT_EQ(following.text(5, 13, 8), " 2. ISS ") << following.all();
    EXPECT_TRUE(std::regex_match(following.text(5, 9, 24), std::regex(R"( 1\. 1\d\.\d\d hh\.mm  1\d min )")))
        << following.all();
    EXPECT_TRUE(std::regex_match(following.text(5, 10, 24), std::regex(R"( 2\.  \d\.\d\d hh\.mm   \d min )")))
        << following.all();
    EXPECT_EQ(following.text(5, 11, 20), " 1. SO-50           ");
    EXPECT_EQ(following.text(5, 12, 20), " AOS 2143 El--> 14  ");

    // About two minutes before SO-50 rises it is followed, with the ISS
    // still above the horizon.
    const DumpedScreen priority = readDump(out, "priority.txt");
    EXPECT_EQ(priority.text(5, 13, 10), " 1. SO-50 ") << priority.all();
    EXPECT_LT(std::stoi(priority.text(6, 3, 3)), 0);
    const double switched = dayNumberOfClock(priority.text(37, 12, 8));
    const double sixtySecondsOfTestTime = 60.0 / 86400;
    PassFixture model(amateurSatellites2026(), kClock);
    model.setUp("ISS");
    EXPECT_GT(model.elevationAt(switched - sixtySecondsOfTestTime), 0) << priority.text(37, 12, 8);
    const double soAos = 316 + (21 + 43 / 60.0) / 24;
    EXPECT_LT(switched - sixtySecondsOfTestTime, soAos);
    EXPECT_GT(switched, soAos - 0.0014 - 2 * sixtySecondsOfTestTime);
    // The ISS is now the other satellite, its pass begun.
    EXPECT_EQ(priority.text(5, 11, 20), " 2. ISS             ");
    EXPECT_EQ(priority.text(5, 10, 24), " 2.  -- --              ");
    // And the final screen: SO-50 heard, followed as the first satellite.
    EXPECT_EQ(run.screen.text(5, 13, 10), " 1. SO-50 ");
}

// One satellite chosen twice: two names, one element set. The set-up of the
// choice is still for the typed name, which is neither "1-ISS" nor "2-ISS"
// once the names are told apart, so its pass goes to slot 2 and slot 1 is
// unknown: the first satellite, "1-ISS", is taken at once.
TEST(Alternation, TheSameSatelliteTwiceBecomesOneAndTwo) {
    TrackingData data;
    TempDirectory out;
    RunSettings settings;
    settings.clock = kClock;
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + choosePair(1, 1) + "wait \"1-ISS  Ratatiedot\"\n" +
                      dumpLine(out, "first.txt") + "wait \"AOS: UTC\"\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    EXPECT_EQ(readDump(out, "first.txt").text(3, 1, 26), "1-ISS  Ratatiedot 12.11.26");
    const ScreenCapture& screen = run.screen;
    EXPECT_EQ(screen.text(5, 13, 10), " 1. 1-ISS ") << screen.dump();
    EXPECT_EQ(screen.text(5, 11, 20), " 2. 2-ISS           ");
    // Both names compute the ISS: the same pass in both slots.
    EXPECT_EQ(screen.text(9, 9, 20), screen.text(9, 10, 20));
    EXPECT_TRUE(std::regex_match(screen.text(1, 1, 20), std::regex(R"(AOS: UTC 1648 12\.11\.)"))) << screen.dump();
    EXPECT_TRUE(std::regex_match(screen.text(5, 12, 20), std::regex(R"( AOS 1648 El-->  \d  )"))) << screen.dump();
}

// Option "r": a member's search stops after one revolution. At 16 UTC the
// ISS passes within a revolution, JUGNU never: its search stops with a
// provisional AOS a revolution (102 minutes) later, and the ISS is followed.
TEST(Alternation, OptionRCutsAMembersSearchAfterOneRevolution) {
    TrackingData data;
    RunSettings settings;
    settings.clock = "2026-11-12T18:00:00";
    settings.parameters = {"s", "r"};
    settings.script = std::string(kToChoice) + choosePair(1, 6) +
                      "wait \"JUGNU  Ratatiedot\"\nwait \"ISS  Ratatiedot\"\nwait \"AOS: UTC 164\"\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const ScreenCapture& screen = run.screen;
    EXPECT_EQ(screen.text(5, 13, 8), " 1. ISS ") << screen.dump();
    EXPECT_TRUE(std::regex_match(screen.text(5, 9, 24), std::regex(R"( 1\.  0\.[45]\d hh\.mm   \d min )")))
        << screen.dump();
    EXPECT_TRUE(std::regex_match(screen.text(5, 10, 24), std::regex(R"( 2\.  1\.[34]\d hh\.mm  El < 0 )")))
        << screen.dump();
    EXPECT_EQ(screen.text(6, 11, 19), "2. JUGNU           ");  // (column 5 may show the disc's digit)
    EXPECT_EQ(screen.text(6, 12, 19), std::string(19, ' '));
    // The cut took one revolution of trials, not the 4 days of a full search.
    EXPECT_LT(std::stoi(screen.text(37, 12, 2)) * 60 + std::stoi(screen.text(40, 12, 2)), 16 * 60 + 5);
}

// Without "r" the second member's search runs its whole window and finds no
// pass: the ISS, whose AOS comes first, is followed, and row 10 tells when
// JUGNU is searched again.
TEST(Alternation, WithoutOptionRASearchWithoutAPassRunsItsWindow) {
    TrackingData data;
    RunSettings settings;
    settings.clock = kClock;
    settings.parameters = {"s"};
    settings.script = std::string(kToChoice) + choosePair(1, 6) + "wait \"JUGNU  Ratatiedot\"\nwait \"El < 0\"\n";
    const RunResult run = runHeadless(data.directory, settings);
    ASSERT_EQ(run.exitCode, 124) << run.errors << run.screen.dump();
    const ScreenCapture& screen = run.screen;
    EXPECT_EQ(screen.text(5, 13, 8), " 1. ISS ") << screen.dump();
    EXPECT_TRUE(std::regex_match(screen.text(5, 10, 24), std::regex(R"( 2\. 9\d\.\d\d hh\.mm  El < 0 )")))
        << screen.dump();
    EXPECT_EQ(screen.text(5, 11, 20), " 2. JUGNU           ");
    EXPECT_EQ(screen.text(5, 12, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace kiertola::testing
