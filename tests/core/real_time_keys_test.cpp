// The keys of the tracking cycle on an interactive frontend, in real time:
// the program tracks the ISS paced as in the window and the terminal, and
// keys come at chosen moments of a step, as a person presses them. A key of
// point 2 (F7 here) is read there within one step; a key of point 1 (F2)
// reaches point 2 within one step and is left there for point 1 of the next.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>

#include "core/loaders.h"
#include "core/satellite_choice.h"
#include "core/satellite_setup.h"
#include "core/station_choice.h"
#include "core/tracking_cycle.h"
#include "data/config.h"
#include "data/station.h"
#include "frontends/common/interactive_host.h"
#include "map/world_map.h"
#include "orbit/clock_reading.h"
#include "orbit/element_file.h"
#include "orbit/propagation.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "support/amateur_satellites.h"
#include "support/config_fixture.h"
#include "support/data_files.h"
#include "support/fixtures.h"
#include "tracker/tracker.h"

namespace kiertola::core {
namespace {

using frontends::MonotonicClock;
using frontends::MonotonicTime;
using std::chrono::milliseconds;

// An interactive frontend whose person presses keys at given moments; a key
// pressed while the frontend does not look waits until it does, as it would
// in the window's or the terminal's queue.
class PressingHost : public frontends::InteractiveHost {
public:
    void sound(int) override {}
    void noSound() override {}
    void bell() override {}
    bool vgaPresent() const override { return true; }

    void pressAt(MonotonicTime when, std::uint8_t scanCode) { presses_.push_back({when, scanCode}); }

protected:
    void takeInput(MonotonicTime until) override {
        if (!presses_.empty() && presses_.front().when <= until) {
            std::this_thread::sleep_until(presses_.front().when);
            keyArrived({0, presses_.front().scanCode});
            presses_.pop_front();
            return;
        }
        std::this_thread::sleep_until(until);
    }
    bool present(MonotonicTime) override { return false; }
    MonotonicTime nextSelfChange(MonotonicTime now) const override { return now + std::chrono::seconds(1); }

private:
    struct Press {
        MonotonicTime when;
        std::uint8_t scanCode;
    };
    std::deque<Press> presses_;
};

// The moment `offset` after the next tenth of a second of the real clock,
// when real-time steps fall due.
MonotonicTime intoNextStep(milliseconds offset) {
    const auto intoTenth = std::chrono::system_clock::now().time_since_epoch() % frontends::kStepPeriod;
    return MonotonicClock::now() - intoTenth + frontends::kStepPeriod + offset;
}

class RealTimeKeysTest : public ::testing::Test {
protected:
    RealTimeKeysTest() : pc(host, data.path()), tracker(pc, {}) {
        testing::writeConfig(data);
        testing::writeElementFile(data, testing::amateurSatellites2026());
        testing::writeStationFile(data, {{"Helsinki", 60.17, 24.94, 20}});
        testing::writeModeFile(data, true);
        data.write("KARPISTE.DTA", testing::smallMap());
        host.attach(pc);
        Tracker& t = tracker;
        t.startup.startMode = StartMode::MovingLine;
        t.titleLine.versionText = "08.03.94";
        t.messageRows.rowA = 5;
        t.messageRows.rowB = 7;
        t.messageRows.rowC = 18;
        t.startup.pairParameter = "5";
        t.startup.startPairFirst = "AO-7";  // alone: no alternation to change it
        t.startup.requestedPairFirst = "ISS";
        pc.video.setDirectVideo(false);
        data::loadConfig(t);
        orbit::readDate(t);
        orbit::siderealAtYearStart(t);
        checkElementFile(t);
        chooseStation(t);
        map::computeProjection(t);
        choosePairOrSatellites(t);
        satelliteSetUp(t);
    }

    // After a set-up the first steps search the coming pass; then the
    // satellite is tracked in real time.
    void trackUntilItTracks() {
        const auto searching = [&] { return orbit::phaseOf(tracker.search) != orbit::CyclePhase::Tracking; };
        for (int step = 0; step < 10 && !searching(); ++step) ASSERT_EQ(runStep(tracker), StepOutcome::Continue);
        for (int step = 0; step < 200000 && searching(); ++step) ASSERT_EQ(runStep(tracker), StepOutcome::Continue);
        ASSERT_FALSE(searching());
        ASSERT_EQ(runStep(tracker), StepOutcome::Continue);  // a whole tracking step, paced
    }

    // Steps until `done` says the key has acted (or a few steps more than
    // it may take); returns how many steps after the one in progress when
    // the key came it acted, -1 when it never did.
    int stepsUntilActed(MonotonicTime pressed, const std::function<bool(StepOutcome)>& done) {
        int inProgress = -1;
        for (int step = 0; step < 30; ++step) {
            if (MonotonicClock::now() <= pressed) inProgress = step;
            if (done(runStep(tracker))) return step - inProgress;
        }
        return -1;
    }

    testing::TempDirectory data;
    PressingHost host;
    platform::Pc pc;
    Tracker tracker;
};

TEST_F(RealTimeKeysTest, AFunctionKeyPressedAtAnyMomentOfAStepActs) {
    try {
        trackUntilItTracks();
        const int pause = tracker.config.pulsePause;
        for (const int offset : {0, 1, 3, 45, 98}) {
            int& interval = tracker.frequency.audiblePulseInterval;
            interval = 101 * pause;
            const MonotonicTime pressed = intoNextStep(milliseconds(offset));
            host.pressAt(pressed, platform::scan::F2);
            const int steps = stepsUntilActed(pressed, [&](StepOutcome) { return interval == 91 * pause; });
            EXPECT_GE(steps, 1) << "F2 " << offset << " ms into a step";
            EXPECT_LE(steps, 2) << "F2 " << offset << " ms into a step";
        }
        for (const int offset : {1, 60}) {
            const MonotonicTime pressed = intoNextStep(milliseconds(offset));
            host.pressAt(pressed, platform::scan::F7);
            const int steps =
                stepsUntilActed(pressed, [](StepOutcome outcome) { return outcome == StepOutcome::SatelliteChanged; });
            EXPECT_GE(steps, 0) << "F7 " << offset << " ms into a step";
            EXPECT_LE(steps, 1) << "F7 " << offset << " ms into a step";
            EXPECT_EQ(tracker.choice.currentSatellite, "AO-7");
            if (offset == 60) break;
            satelliteSetUp(tracker);
            trackUntilItTracks();
        }
    } catch (const platform::ProgramEnd& end) {
        FAIL() << "the program ended with code " << end.code << " " << end.message;
    }
}

}  // namespace
}  // namespace kiertola::core
