#include "antenna/rotator_supervision.h"

#include <array>

#include "antenna/parallel_port.h"
#include "antenna/rotator_texts.h"
#include "orbit/clock_reading.h"
#include "tracker/tracker.h"

namespace kiertola::antenna {

namespace {

constexpr double kAzimuthTurnDegrees = 360;
constexpr double kElevationTravelDegrees = 90;
constexpr int kAlarmToneMilliseconds = 300;
constexpr std::array<int, 4> kAzimuthAlarm = {300, 600, 300, 600};    // Hz
constexpr std::array<int, 4> kElevationAlarm = {800, 1200, 800, 1200};  // Hz

// The UTC time of day of the clock, without the test offset: rotators turn
// in real time, in test mode too.
double clockHours(Tracker& tracker) { return orbit::readUtHour(tracker).hours(); }

void soundAlarm(Tracker& tracker, const std::array<int, 4>& tones) {
    auto& speaker = tracker.pc.speaker;
    for (const int hertz : tones) {
        speaker.sound(hertz);
        tracker.pc.clock.delay(kAlarmToneMilliseconds);
    }
    speaker.noSound();
}

struct AxisSupervision {
    double supervisionHours;
    bool& fullTime;
    double& allowedTime;
    int& state;
    double startTime;
    const std::array<int, 4>& alarm;
};

// A movement that begins while its full-time flag is still raised is allowed
// the full time, also when it begins in the very step that commanded it,
// before the end-of-step check could read the flag (the elevation's first
// movement after a satellite choice does; its proportional time, taken from
// the first-command pause's forced difference, would be a few seconds).
void allowFullTimeIfAsked(bool fullTime, double& allowedTime, double supervisionHours) {
    if (fullTime && supervisionHours > 0) allowedTime = supervisionHours;
}

void superviseAxis(Tracker& tracker, const AxisSupervision& axis, double nowHours) {
    if (!(axis.supervisionHours > 0)) return;
    if (axis.fullTime) axis.allowedTime = axis.supervisionHours;
    if (axis.state == kMoving && elapsedHours(axis.startTime, nowHours) > axis.allowedTime)
        axis.state = kTimeExceeded;
    if (axis.state > kMoving) soundAlarm(tracker, axis.alarm);
}

}  // namespace

double elapsedHours(double startHours, double nowHours) {
    const double elapsed = orbit::hoursSince(startHours, nowHours);
    return elapsed > 0 ? elapsed : 0;
}

void setAllowedAzimuthTime(Tracker& tracker, double movementDegrees) {
    tracker.supervision.azAllowedTime =
        movementDegrees * tracker.config.azSupervisionHours / kAzimuthTurnDegrees + kAllowanceHours;
}

void setAllowedElevationTime(Tracker& tracker, double movementDegrees) {
    tracker.supervision.elAllowedTime =
        movementDegrees * tracker.config.elSupervisionHours / kElevationTravelDegrees + kAllowanceHours;
}

void beginAzimuthMovement(Tracker& tracker) {
    RotatorSupervision& supervision = tracker.supervision;
    allowFullTimeIfAsked(supervision.azFullTime, supervision.azAllowedTime, tracker.config.azSupervisionHours);
    supervision.azState = kMoving;
    supervision.azFullTime = false;
    supervision.azStopCount = 0;
    supervision.azStartTime = clockHours(tracker);
}

void beginElevationMovement(Tracker& tracker) {
    RotatorSupervision& supervision = tracker.supervision;
    allowFullTimeIfAsked(supervision.elFullTime, supervision.elAllowedTime, tracker.config.elSupervisionHours);
    supervision.elState = kMoving;
    supervision.elFullTime = false;
    supervision.elStartTime = clockHours(tracker);
}

void superviseRotators(Tracker& tracker) {
    RotatorSupervision& supervision = tracker.supervision;
    const data::Config& config = tracker.config;
    if (!(config.azSupervisionHours > 0) && !(config.elSupervisionHours > 0)) return;
    const double now = clockHours(tracker);
    superviseAxis(tracker,
                  {config.azSupervisionHours, supervision.azFullTime, supervision.azAllowedTime, supervision.azState,
                   supervision.azStartTime, kAzimuthAlarm},
                  now);
    superviseAxis(tracker,
                  {config.elSupervisionHours, supervision.elFullTime, supervision.elAllowedTime, supervision.elState,
                   supervision.elStartTime, kElevationAlarm},
                  now);
}

void azimuthStopBranch(Tracker& tracker) {
    RotatorSupervision& supervision = tracker.supervision;
    if (supervision.azState == kTimeExceeded) stopRotator(tracker);
    supervision.azState = kStopped;
    writeRotatorText(tracker, RotatorText::AzimuthStopped);
    tracker.rotators.azStatusShown = true;
    supervision.azStopCount += 1;
    // The first stop of a movement sounds its alarm once and lets the next
    // command through; a stop that comes again holds azimuth until F8.
    if (supervision.azStopCount == 1) supervision.azState = kIdle;
}

void elevationStopBranch(Tracker& tracker) {
    RotatorSupervision& supervision = tracker.supervision;
    if (supervision.elState == kTimeExceeded) stopRotator(tracker);
    supervision.elState = kStopped;
    writeRotatorText(tracker, RotatorText::ElevationStopped);
}

void releaseLocks(Tracker& tracker) {
    RotatorSupervision& supervision = tracker.supervision;
    supervision.azFullTime = true;
    supervision.azState = kIdle;
    supervision.elFullTime = true;
    supervision.elState = kIdle;
    supervision.azStopCount = 0;
}

}  // namespace kiertola::antenna
