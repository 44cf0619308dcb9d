/*
 * Decides whether SGP4 can compute the satellite being followed and, if so, turns its output into
 * the tracker's orbit records. At set-up chooseSatelliteModel passes the loaded element set and
 * its slot through sgp4OrbitFor, and keeps either a ready orbit or the reason for falling back. At
 * each step sgp4Step asks sgp4PositionAt for the position at computeTime and rewrites the orbit
 * state from it. The set-up must come first, because the step uses the stored orbit without
 * testing that there is one.
 */
#include "orbit/orbit_model.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "data/numbers.h"
#include "data/station_constants.h"
#include "orbit/attitude.h"
#include "tracker/tracker.h"

namespace kiertola::orbit {

namespace {

using data::integerPart;

constexpr double kMinutesPerDay = 1440;
constexpr double kFullTurn = 2 * std::numbers::pi;

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

ModelFallback fallback(FallbackReason reason, int slot) {
    ModelFallback made;
    made.reason = reason;
    made.slot = slot;
    return made;
}

// SGP4's mean anomaly is reduced to within a revolution; the whole turns
// since the epoch come from its secular rates (gravity and the first drag
// term), which stay well within half a turn of the full mean anomaly over the
// months an element set is used.
double revolutionsAt(const Sgp4Orbit& orbit, double minutes, double reducedMeanAnomaly) {
    // With an estimate of 31.0 rad and a reduced anomaly of 6.0, the difference of 25.0 is 3.98
    // turns and rounds to 4. An epoch revolution of 1000 then gives 1000 + (6.0 + 25.13) / 6.283,
    // about 1004.95.
    const sgp4::Model& model = orbit.model;
    const double estimate = model.epoch.meanAnomaly + model.meanAnomalyRate * minutes +
                            model.epoch.meanMotion * model.t2cof * minutes * minutes;
    const double turns = std::round((estimate - reducedMeanAnomaly) / kFullTurn);
    return orbit.epochRev + (reducedMeanAnomaly + turns * kFullTurn) / kFullTurn;
}

double length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

// The checks run from file to slot, name, readable lines, epoch and finally SGP4's own limits, so
// the reason reported is the first that applies. Lines that are damaged and also carry another
// name count as OtherName.
platform::ErrorOr<Sgp4Orbit, ModelFallback> sgp4OrbitFor(const ElementSet& slotSet, int slot,
                                                         const data::FileResult<data::ElementLines>& lines) {
    if (lines.isError()) return fallback(FallbackReason::NoLinesFile, slot);
    if (slot < 0 || static_cast<std::size_t>(slot) >= lines->slots.size())
        return fallback(FallbackReason::NoLinesForSlot, slot);
    const data::SlotLines& entry = lines->slots[static_cast<std::size_t>(slot)];
    if (withoutTrailingBlanks(entry.name) != withoutTrailingBlanks(slotSet.satName)) {
        ModelFallback other = fallback(FallbackReason::OtherName, slot);
        other.linesName = entry.name;
        return other;
    }
    if (!entry.set) {
        ModelFallback damaged = fallback(FallbackReason::DamagedLines, slot);
        // Points at the line with the problem when one is recorded, otherwise at the entry's first
        // line.
        damaged.line = entry.problem ? entry.problem->line : entry.firstLine;
        return damaged;
    }
    const data::TleElementSet& set = *entry.set;
    // The negated comparison also rejects a NaN epoch day. Days 123.45678901 and 123.45678902
    // differ by 1e-8, twice the tolerance, and count as different epochs.
    if (set.epochYear != slotSet.epochYear || !(std::abs(set.epochDay - slotSet.epochDay) <= kSameEpochDays))
        return fallback(FallbackReason::OtherEpoch, slot);
    auto model = sgp4::initialise(sgp4::meanElementsOf(set));
    if (model.isError()) {
        ModelFallback refused = fallback(FallbackReason::Refused, slot);
        refused.refusal = model.error();
        refused.eccentricity = set.eccentricity;
        refused.meanMotion = set.meanMotion;
        return refused;
    }
    return Sgp4Orbit{std::move(*model), set.epochDay, static_cast<double>(set.revolutionNumber)};
}

platform::ErrorOr<ModelPosition, sgp4::Error> sgp4PositionAt(const Sgp4Orbit& orbit, double dayNumber) {
    // Negative before the epoch. An epoch day of 100.25 and a day number of 100.5 give 0.25 days,
    // or 360 minutes.
    const double days = dayNumber - orbit.epochDay;
    const double minutes = days * kMinutesPerDay;
    const auto state = sgp4::propagate(orbit.model, minutes);
    if (state.isError()) return state.error();
    const auto mean = sgp4::meanElementsAt(orbit.model, minutes);
    if (mean.isError()) return mean.error();
    const double julianDate = orbit.model.epochJulianDate + days;
    ModelPosition position;
    position.celestialKm = state->positionKm;
    position.earthFixedKm = sgp4::temeToEarthFixed(*state, julianDate).positionKm;
    position.siderealAngle = sgp4::gmstRadians(julianDate);
    position.revolutions = revolutionsAt(orbit, minutes, mean->meanAnomaly);
    position.mean = *mean;
    return position;
}

// Only stores the choice; it takes effect at the next chooseSatelliteModel.
void setOrbitModel(Tracker& tracker, OrbitModel model) { tracker.orbitModel.chosen = model; }

void chooseSatelliteModel(Tracker& tracker) {
    OrbitModelState& state = tracker.orbitModel;
    // Cleared before the early return, so that nothing of the previous satellite survives under
    // either model.
    state.sgp4.reset();
    state.fallback.reset();
    state.failure.reset();
    if (state.chosen != OrbitModel::Sgp4) return;
    auto orbit =
        sgp4OrbitFor(tracker.elements, tracker.satellites.lastLoadedSlot, data::readElementLines(tracker.pc.files));
    if (orbit.isError())
        state.fallback = orbit.error();
    else
        state.sgp4 = std::move(*orbit);
}

void sgp4Step(Tracker& tracker) {
    OrbitModelState& state = tracker.orbitModel;
    const auto position = sgp4PositionAt(*state.sgp4, tracker.time.computeTime);
    if (position.isError()) {
        // Returns before any orbit field is written, so the records stay consistent with the last
        // good step.
        state.failure = position.error();
        return;
    }
    state.failure.reset();
    OrbitState& orbit = tracker.orbit;
    const ElementSet& elements = tracker.elements;
    orbit.sinceEpoch = tracker.time.computeTime - elements.epochDay;
    orbit.revolutions = position->revolutions;
    orbit.refreshDue = false;
    orbit.orbitNumber = integerPart(orbit.revolutions);
    // The fraction of the revolution count becomes the mean anomaly: 1004.95 gives orbit 1004 and
    // 0.95 of a turn, about 5.97 rad.
    orbit.meanAnomalyNow = (orbit.revolutions - orbit.orbitNumber) * data::kTwoPi;
    orbit.phase256 = integerPart(data::kPhaseUnitsPerRadian * orbit.meanAnomalyNow + 0.5);
    orbit.raanNow = position->mean.node;
    orbit.argPerigeeNow = position->mean.argPerigee;
    orbit.celestial = position->celestialKm;
    const double radius = length(orbit.celestial);
    orbit.satHeightKm = radius - data::kEarthRadiusKm;
    // A ratio to the element set's semi-major axis, because subSatellitePoint multiplies by that
    // same axis to get the radius back.
    orbit.radiusRatio = radius / elements.semiMajorAxis;
    orbit.siderealAngle = position->siderealAngle;
    orbit.sinSidereal = std::sin(orbit.siderealAngle);
    orbit.cosSidereal = std::cos(orbit.siderealAngle);
    orbit.earthFixed = position->earthFixedKm;
    // The antenna axis of the orbit plane at this time: SGP4's mean node and
    // perigee.
    attitudePlane(tracker);
    attitudeAxis(tracker);
}

std::optional<sgp4::Error> sgp4Failure(const Tracker& tracker) { return tracker.orbitModel.failure; }

}  // namespace kiertola::orbit
