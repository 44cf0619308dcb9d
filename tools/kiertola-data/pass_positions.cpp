#include "kiertola-data/pass_positions.h"

#include <algorithm>

#include "data/file_error.h"
#include "data/numbers.h"
#include "data/station_constants.h"
#include "orbit/clock_reading.h"
#include "orbit/element_file.h"
#include "orbit/look_angles.h"
#include "orbit/orbit_model.h"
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

// Why the station's model computes a satellite under SGP4: what of
// RADAT.TLE cannot be used for its slot.
std::string fallbackText(const orbit::ModelFallback& fallback) {
    using orbit::FallbackReason;
    const std::string slot = std::to_string(fallback.slot);
    switch (fallback.reason) {
    case FallbackReason::NoLinesFile: return "RADAT.TLE cannot be read (kiertola-data tle writes it beside RADAT.SAT)";
    case FallbackReason::NoLinesForSlot: return "RADAT.TLE has no entry for record " + slot;
    case FallbackReason::DamagedLines: return "RADAT.TLE line " + std::to_string(fallback.line) + " is damaged";
    case FallbackReason::OtherName:
        return "RADAT.TLE's entry for record " + slot + " holds the lines of " + platform::toUtf8(fallback.linesName);
    case FallbackReason::OtherEpoch:
        return "RADAT.TLE's lines for record " + slot + " have another epoch than RADAT.SAT's set";
    case FallbackReason::Refused: break;
    }
    return "SGP4 refuses the values of RADAT.TLE's lines (eccentricity " +
           data::formatReal(fallback.eccentricity, 0, 7) + ", mean motion " +
           data::formatReal(fallback.meanMotion, 0, 8) + " rev/day): " + sgp4ErrorText(fallback.refusal);
}

// The satellite computed by the tracker's orbit library on a tracker of its
// own, under the model chosen: the element set taken from RADAT.SAT, then
// the model chosen for it (under SGP4, its lines from RADAT.TLE where they
// agree with the slot), as the tracker's loader does. Each day of the tables
// is computed as by a tracker started at 0h UTC that day: the sidereal
// constant of that day's year, the day number as the tracker's clock reading
// counts it, and the satellite set up then (the station's model takes the
// mean motion of that instant; SGP4's positions depend on the time alone).
class TrackerModel : public PositionSource {
public:
    TrackerModel(OrbitModel model, const PositionRequest& request)
        : pc_(host_, request.directory), tracker_(pc_, {}), firstDay_(request.firstDay), days_(request.days) {
        data::takeStation(tracker_, request.station);
        orbit::setOrbitModel(tracker_, model);
        const auto load = orbit::readElements(tracker_, request.storedName);
        if (load.isError()) throw PassInputError(load.error().fileName + ": cannot be read");
        if (*load == orbit::ElementLoad::Refused)
            throw PassInputError(refusalText(request, *tracker_.satellites.lastRefusal));
        orbit::chooseSatelliteModel(tracker_);
    }

    platform::ErrorOr<SkyPosition, orbit::sgp4::Error> at(Instant instant) override {
        const auto sinceFirstDay = instant - firstDay_;
        const int day = std::clamp(static_cast<int>(std::chrono::floor<days>(sinceFirstDay).count()), 0, days_ - 1);
        if (day != setUpDay_) setUp(day);
        const auto sinceDayStart = instant - (firstDay_ + days{day});
        tracker_.time.computeTime = dayStartNumber_ + static_cast<double>(sinceDayStart.count()) / kSecondsPerDay;
        orbit::advanceOrbit(tracker_);
        if (const auto failure = orbit::sgp4Failure(tracker_)) return *failure;
        orbit::lookAngles(tracker_);
        orbit::subSatellitePoint(tracker_);
        return SkyPosition{tracker_.look.azimuthRad * data::kDegreesPerRadian, tracker_.look.elevationDeg,
                           tracker_.look.rangeKm, tracker_.subSatellite.subSatLat * data::kDegreesPerRadian,
                           tracker_.subSatellite.subSatLon * data::kDegreesPerRadian};
    }

    ElementEpoch epoch() const override {
        return {static_cast<int>(tracker_.elements.epochYear), tracker_.elements.epochDay};
    }

    OrbitModel model() const override {
        return tracker_.orbitModel.sgp4 ? OrbitModel::Sgp4 : OrbitModel::Station;
    }

    std::optional<std::string> fallbackReason() const override {
        const auto& fallback = tracker_.orbitModel.fallback;
        return fallback ? std::optional(fallbackText(*fallback)) : std::nullopt;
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
    return std::make_unique<TrackerModel>(model, request);
}

std::string sgp4ErrorText(orbit::sgp4::Error error) {
    using orbit::sgp4::Error;
    const std::string code = " (SGP4 error " + std::to_string(static_cast<int>(error)) + ")";
    switch (error) {
    case Error::MeanElementsOutOfRange: return "the mean elements out of their range" + code;
    case Error::MeanMotionNotPositive: return "a mean motion that is not positive" + code;
    case Error::PerturbedEccentricityOutOfRange: return "the perturbed eccentricity out of its range" + code;
    case Error::SemiLatusRectumNegative: return "a negative semi-latus rectum" + code;
    case Error::Decayed: return "decayed: below the Earth's surface" + code;
    case Error::TimeOutOfRange: break;
    }
    return "a time beyond SGP4's 200 years from the epoch" + code;
}

}  // namespace kiertola::datatool
