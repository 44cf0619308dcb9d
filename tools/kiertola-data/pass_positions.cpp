#include "kiertola-data/pass_positions.h"

#include <algorithm>

#include "data/file_error.h"
#include "data/numbers.h"
#include "data/station_constants.h"
#include "orbit/clock_reading.h"
#include "orbit/element_file.h"
#include "orbit/look_angles.h"
#include "orbit/propagation.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "tracker/tracker.h"

namespace kiertola::datatool {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr double kSecondsPerDay = 86400;

// The tracker runs on a PC; this one has only a clock, which stands at the
// instant the tracker is started at. Nothing is shown, played or typed.
class StartClockHost : public platform::Host {
public:
    void setTime(const platform::LocalTime& time) { time_ = time; }

    void attach(platform::Pc&) override {}
    void poll(platform::PollReason) override {}
    void delay(int) override {}
    platform::LocalTime localTime() override { return time_; }
    void sound(int) override {}
    void noSound() override {}
    void bell() override {}
    bool vgaPresent() const override { return false; }

private:
    platform::LocalTime time_;
};

std::string recordText(const PositionRequest& request) {
    return "RADAT.SAT: record " + std::to_string(request.slot) + " (" + platform::toUtf8(request.storedName) + ")";
}

std::string refusalText(const PositionRequest& request, const orbit::ElementRefusal& refusal) {
    const std::string record = recordText(request);
    switch (refusal.fault) {
    case orbit::ElementFault::NoOrbitSize:
        return record +
               ", meanMotion and semiMajorAxis: neither gives the orbit's size (the model needs a mean "
               "motion of at least 0.1 rev/day or a semi-major axis of at least 1000 km)";
    case orbit::ElementFault::EccentricityOutOfRange:
        return record + ", eccentricity = " + data::formatReal(refusal.eccentricity, 0, 6) +
               ": the model takes 0 <= e < 1";
    case orbit::ElementFault::PerigeeBelowSurface:
        return record + ", meanMotion and eccentricity: the perigee lies " +
               data::formatReal(-refusal.distanceKm, 0, 0) + " km below the Earth's surface";
    case orbit::ElementFault::ApogeeTooFar: break;
    }
    return record + ", meanMotion and eccentricity: the apogee lies " + data::formatReal(refusal.distanceKm, 0, 0) +
           " km from the Earth's centre, beyond the model's " + data::formatReal(orbit::kFarthestApogeeKm, 0, 0) +
           " km";
}

// The station's own model, computed by the tracker's orbit library on a
// tracker of its own. Each day of the tables is computed as by a tracker
// started at 0h UTC that day: the sidereal constant of that day's year, the
// day number as the tracker's clock reading counts it, and the satellite set
// up then (the mean motion of that instant).
class StationModel : public PositionSource {
public:
    explicit StationModel(const PositionRequest& request)
        : pc_(host_, request.directory), tracker_(pc_, {}), firstDay_(request.firstDay), days_(request.days) {
        data::takeStation(tracker_, request.station);
        const auto load = orbit::readElements(tracker_, request.storedName);
        if (load.isError()) throw PassInputError(load.error().fileName + ": cannot be read");
        if (*load == orbit::ElementLoad::Refused)
            throw PassInputError(refusalText(request, *tracker_.satellites.lastRefusal));
    }

    SkyPosition at(Instant instant) override {
        const auto sinceFirstDay = instant - firstDay_;
        const int day = std::clamp(static_cast<int>(std::chrono::floor<days>(sinceFirstDay).count()), 0, days_ - 1);
        if (day != setUpDay_) setUp(day);
        const auto sinceDayStart = instant - (firstDay_ + days{day});
        tracker_.time.computeTime = dayStartNumber_ + static_cast<double>(sinceDayStart.count()) / kSecondsPerDay;
        orbit::advanceOrbit(tracker_);
        orbit::lookAngles(tracker_);
        orbit::subSatellitePoint(tracker_);
        return {tracker_.look.azimuthRad * data::kDegreesPerRadian, tracker_.look.elevationDeg, tracker_.look.rangeKm,
                tracker_.subSatellite.subSatLat * data::kDegreesPerRadian,
                tracker_.subSatellite.subSatLon * data::kDegreesPerRadian};
    }

    ElementEpoch epoch() const override {
        return {static_cast<int>(tracker_.elements.epochYear), tracker_.elements.epochDay};
    }

private:
    void setUp(int day) {
        const year_month_day date{firstDay_ + days{day}};
        host_.setTime({static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                       static_cast<int>(static_cast<unsigned>(date.day())), 0, 0, 0, 0});
        orbit::readDate(tracker_);
        orbit::siderealAtYearStart(tracker_);
        dayStartNumber_ = orbit::readClock(tracker_, true);
        tracker_.time.computeTime = dayStartNumber_;
        orbit::startPropagation(tracker_);
        setUpDay_ = day;
    }

    StartClockHost host_;
    platform::Pc pc_;
    Tracker tracker_;
    sys_days firstDay_;
    int days_ = 1;
    int setUpDay_ = -1;
    double dayStartNumber_ = 0;  // day number of 0h UTC of the day set up
};

}  // namespace

std::unique_ptr<PositionSource> positionSource(OrbitModel model, const PositionRequest& request) {
    switch (model) {
    case OrbitModel::Kepler: return std::make_unique<StationModel>(request);
    case OrbitModel::Sgp4: break;
    }
    throw PassInputError(
        "--orbit sgp4: this kiertola-data has no SGP4 model yet (it comes with the tracker's SGP4 support); "
        "--orbit kepler, the station's own model, makes the tables");
}

}  // namespace kiertola::datatool
