/*
 * Turns the satellite's whole-degree direction into rotator commands, one pass per tracking step.
 * rotatorCycle settles the elevation from which the antennas are driven, then decides whether
 * azDue and elDue are raised or both axes wait; rotatorStep acts on those flags, first for
 * azimuth, then for elevation. Decision and port work meet in tracker.rotators, while
 * tracker.supervision holds the state and allowed time of a movement. The comparator answers for
 * the selected axis, so a half selects its axis before anything else. A new satellite needs
 * resetForSatellite, then armFirstCommandPause, before its first cycle.
 */
#include "antenna/rotator_control.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "antenna/calibration.h"
#include "antenna/parallel_port.h"
#include "antenna/rotator_supervision.h"
#include "antenna/rotator_texts.h"
#include "data/numbers.h"
#include "map/overlays.h"
#include "platform/keyboard.h"
#include "tracker/tracker.h"

namespace kiertola::antenna {

namespace {

// A manual azimuth reading this low is taken for a rotator at its start stop
// and leaves the direction shown as it was.
constexpr int kLowestAzimuthReading = 3;

std::string degreesText(double degrees) { return data::formatReal(degrees, 3, 0); }

// Whole degrees make the movement a whole number too: with a threshold of 2, a change of 2 gives
// no command and a change of 3 does.
double satelliteElevation(const Tracker& tracker) { return tracker.look.elevationWhole; }
double satelliteAzimuth(const Tracker& tracker) { return tracker.look.azimuthWhole; }

void redrawElevationMarkers(Tracker& tracker, double antennaElevation) {
    map::eraseElevationMarkers(tracker);
    map::drawElevationMarker(tracker, map::ElevationMarker::Antenna, antennaElevation);
    map::drawElevationMarker(tracker, map::ElevationMarker::Satellite, satelliteElevation(tracker));
}

// ---- the command decision ----

void followControlStartElevation(Tracker& tracker) {
    // Keeps controlStartEl right before rotatorCycle compares the elevation with it, so it has to
    // run first in the cycle.
    RotatorControl& rotators = tracker.rotators;
    const double el = satelliteElevation(tracker);
    const double startElevation = tracker.calibration.el.elStartElevation;
    // The first cycle after a satellite choice notes where the satellite stood. 200 cannot be an
    // elevation, so it can mark a value not yet noted.
    if (rotators.firstElevation == kFirstElevationUnseen) {
        rotators.firstElevation = el;
    } else if (rotators.firstElevation < 0 && el < rotators.firstElevation) {
        // First seen at -4 and now at -5, the satellite is sinking below the horizon, so the
        // calibrated start applies again. The mark 100 is neither negative nor 200, which keeps
        // both branches quiet until resetForSatellite.
        rotators.firstElevation = kFirstElevationDone;
        rotators.controlStartEl = startElevation;
    }
    // Ends the lowered start that rotatorCycle grants during a pass. With a start elevation of 5,
    // a setting satellite is still followed at 1, but at 0 the limit returns to 5 and the antennas
    // wait.
    if (el < startElevation && el <= 0) rotators.controlStartEl = startElevation;
}

// How far a command turns the antenna, for the time its movement is
// allowed: the satellite's movement since the last command, or, when a
// correction changed since then (F1), the turn the new correction adds to
// it; the larger of the two.
double antennaMovement(double satelliteMovement, double satelliteChange, double correction, double lastCorrection) {
    // If the satellite moved 2 degrees and the correction went from 0 to 10, the antenna turns 12
    // and the time is reckoned for 12. If a correction of -5 cancels a movement of 5, the result
    // stays 5, which errs towards more time.
    return std::max(satelliteMovement, std::abs(satelliteChange + correction - lastCorrection));
}

void decideAzimuthCommand(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    const double az = satelliteAzimuth(tracker);
    // A plain difference: from 359 to 0 is a movement of 359 degrees.
    const double movement = std::abs(az - rotators.lastCmdAz);
    if (movement > tracker.config.controlThreshold || rotators.forceAz) {
        // The time is set while the axis is idle; a movement under way keeps the allowance it
        // began with. This must come before the last-command values are overwritten, since it
        // needs the old ones.
        if (tracker.supervision.azState == kIdle)
            setAllowedAzimuthTime(tracker, antennaMovement(movement, az - rotators.lastCmdAz, rotators.azCorrection,
                                                           rotators.lastCmdAzCorrection));
        rotators.lastCmdAz = az;
        rotators.lastCmdAzCorrection = rotators.azCorrection;
        rotators.forceAz = false;
        rotators.azDue = true;
    } else {
        rotators.azDue = false;
    }
}

void decideElevationCommand(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    const double el = satelliteElevation(tracker);
    const double threshold = tracker.config.controlThreshold;
    // Forces a difference of twice the threshold while the pause is armed: with a threshold of 2
    // and an elevation of 10, the last command becomes 14 and the movement 4. commandElevation
    // lowers the flag, so until a command is written this repeats at every decision.
    if (rotators.elPauseArmed) rotators.lastCmdEl = el + 2 * threshold;
    const double movement = std::abs(el - rotators.lastCmdEl);
    if (movement > threshold || rotators.forceEl) {
        if (tracker.supervision.elState == kIdle)
            setAllowedElevationTime(tracker, antennaMovement(movement, el - rotators.lastCmdEl, rotators.elCorrection,
                                                             rotators.lastCmdElCorrection));
        rotators.lastCmdEl = el;
        rotators.lastCmdElCorrection = rotators.elCorrection;
        rotators.forceEl = false;
        // Below the horizon the decision is recorded but elDue is not raised; it keeps the value
        // it had.
        if (el >= 0) rotators.elDue = true;
    } else {
        rotators.elDue = false;
    }
}

// Below the control start both axes wait, and say so; with an axis in
// manual mode nothing changes.
void waitForSatellite(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    if (!(rotators.azAuto && rotators.elAuto)) return;
    // The azimuth field is blanked once, guarded by azStatusShown, while the elevation text is
    // written anew at every waiting step.
    if (rotators.azStatusShown) {
        blankField(tracker, RotatorField::AzimuthStatus);
        rotators.azStatusShown = false;
    }
    auto& video = tracker.pc.video;
    video.setColor(kTableViewerKeyColour);
    video.outTextXY(kTableViewerKeyX, kTableViewerKeyY, kTableViewerKeyText);
    video.setColor(kColourAfterTableViewerKey);
    writeAt(tracker, RotatorField::ElevationStatus,
            std::string(kWaitingForElevationText) + degreesText(rotators.controlStartEl) + "     ");
    // Withdrawn here because rotatorStep follows in the same cycle and would still write a command
    // decided earlier.
    rotators.azDue = false;
    rotators.elDue = false;
}

// Below the control start an axis is no longer commanded, but the movement
// of its last command may still be under way: it is watched to its end, so
// that a rotator that arrives is idle again (and quiet between passes) and
// only one that never arrives within its time raises the alarm. The status
// field, which says that the antennas wait, is left as it is.
void watchLastMovement(Tracker& tracker, int& state) {
    // The state passed in must belong to the selected axis, as the comparator speaks for that one
    // alone. kStopped is left as it is.
    if ((state == kMoving || state == kTimeExceeded) && isPositionReached(tracker)) state = kIdle;
}

// ---- the azimuth half ----

void commandAzimuth(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    const RotatorCalibration& calibration = tracker.calibration;
    rotators.azRawCommand = azimuthRawCommand(calibration.az, rotators.azTarget);
    // The long way about: a full turn is allowed.
    if (std::abs(rotators.azRawCommand - rotators.prevAzRaw) > calibration.az.azRawSpan / 2)
        tracker.supervision.azFullTime = true;
    // Stored after the comparison, which needs the previous value. With a raw span of 200, going
    // from 30 to 150 is 120 steps, more than 100, so the full time is allowed.
    rotators.prevAzRaw = rotators.azRawCommand;
    // The hold comes before the new value is strobed, or the rotator would already be turning. The
    // flag is lowered after stopRotator, which holds for 500 ms while the pause is pending.
    if (rotators.azPauseArmed) {
        stopRotator(tracker);
        rotators.azPauseArmed = false;
    }
    writeAxisValue(tracker, RotatorAxis::Azimuth, axisValue(rotators.azRawCommand, calibration.azLimits));
}

void showAzimuthProgress(Tracker& tracker) {
    tracker.rotators.azStatusShown = true;
    if (isPositionReached(tracker)) {
        writeRotatorText(tracker, RotatorText::AzimuthReady);
        tracker.supervision.azState = kIdle;
        return;
    }
    writeRotatorText(tracker, RotatorText::AzimuthMoving);
    // Starts the clock from idle only, so later steps of the same movement do not restart it and
    // its allowed time can run out.
    if (tracker.supervision.azState == kIdle) beginAzimuthMovement(tracker);
}

void azimuthHalf(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    selectAxis(tracker, RotatorAxis::Azimuth);
    // With the lock set, a movement over its time or already stopped ends the half here: no
    // command is written and the manual line is not read, so azAuto keeps its last value.
    if (tracker.supervision.azState > kMoving && tracker.config.azLock) {
        azimuthStopBranch(tracker);
        return;
    }
    if (tracker.antenna.probeMode) {
        if (stopRotator(tracker)) tracker.antenna.probeResult += "AZ";
        return;
    }
    rotators.azTarget = satelliteAzimuth(tracker) + rotators.azCorrection;
    // In automatic mode the direction line shows the wanted direction, not a measured one, and it
    // moves even while the antennas wait.
    if (rotators.azAuto) {
        rotators.antennaAz = rotators.azTarget;
        map::updateDirectionLine(tracker, rotators.antennaAz);
    }
    if (!isControlPresent(tracker)) {
        blankField(tracker, RotatorField::AzimuthLineAbove);
        writeRotatorText(tracker, RotatorText::AzimuthNoControl);
        rotators.azStatusShown = true;
        return;
    }
    // May change azAuto, so it has to precede the tests below. A return to automatic raises
    // forceAz, which takes effect at the next decision, not in this step.
    readManualAzimuth(tracker);
    if (rotators.azAuto && rotators.azDue) {
        commandAzimuth(tracker);  // the status follows at the next step
    } else if (satelliteElevation(tracker) >= rotators.controlStartEl && rotators.azAuto) {
        showAzimuthProgress(tracker);
    } else if (rotators.azAuto) {
        watchLastMovement(tracker, tracker.supervision.azState);
    }
}

// ---- the elevation half ----

void commandElevation(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    const RotatorCalibration& calibration = tracker.calibration;
    rotators.elRawCommand = elevationRawCommand(calibration.el, rotators.elTarget);
    if (rotators.elPauseArmed) {
        stopRotator(tracker);
        rotators.elPauseArmed = false;
    }
    writeAxisValue(tracker, RotatorAxis::Elevation, axisValue(rotators.elRawCommand, calibration.elLimits));
}

void showElevationProgress(Tracker& tracker) {
    if (isPositionReached(tracker)) {
        writeRotatorText(tracker, satelliteElevation(tracker) < 0 ? RotatorText::ElevationBelowHorizon
                                                                  : RotatorText::ElevationReady);
        tracker.supervision.elState = kIdle;
        return;
    }
    // Once no command is due the field keeps its earlier text, though the movement is still
    // supervised.
    if (tracker.rotators.elDue) writeRotatorText(tracker, RotatorText::ElevationMoving);
    if (tracker.supervision.elState == kIdle) beginElevationMovement(tracker);
}

void elevationHalf(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    selectAxis(tracker, RotatorAxis::Elevation);
    if (tracker.supervision.elState > kMoving && tracker.config.elLock) {
        elevationStopBranch(tracker);
        return;
    }
    if (tracker.antenna.probeMode) {
        if (stopRotator(tracker)) tracker.antenna.probeResult += "EL";
        return;
    }
    // Never below the horizon, never above the highest elevation, whatever the correction.
    const double highest = tracker.calibration.el.elMaxElevation;
    // At 88 degrees with a correction of 5 the sum is 93, and a highest elevation of 90 makes the
    // target 90.
    double target = satelliteElevation(tracker) + rotators.elCorrection;
    if (target < 0) target = 0;
    if (target > highest) target = highest;
    rotators.elTarget = target;
    if (!isControlPresent(tracker)) {
        blankField(tracker, RotatorField::ElevationLineAbove);
        writeRotatorText(tracker, RotatorText::ElevationNoControl);
        return;
    }
    readManualElevation(tracker);
    if (rotators.elAuto) redrawElevationMarkers(tracker, rotators.elTarget);
    // Unlike azimuth, elevation goes on to its progress check in the same step, so its movement
    // clock can start right after the command.
    if (rotators.elAuto && rotators.elDue) commandElevation(tracker);
    if (satelliteElevation(tracker) >= rotators.controlStartEl && rotators.elAuto) {
        showElevationProgress(tracker);
    } else if (rotators.elAuto) {
        watchLastMovement(tracker, tracker.supervision.elState);
    }
}

// ---- corrections ----

double askCorrection(Tracker& tracker, RotatorField prompt, std::string_view question, double current) {
    platform::Video& video = tracker.pc.video;
    for (;;) {
        blankField(tracker, prompt);
        writeAt(tracker, prompt, std::string(question) + degreesText(current) + std::string(kCorrectionPromptEnd));
        // The cursor now stands behind the prompt, where the answer will begin; the place is kept
        // so that the answer can be wiped afterwards.
        const int answerColumn = video.whereX();
        const int answerRow = video.whereY();
        const std::string typed = platform::readLine(tracker.pc.keyboard, video);
        // The answer goes with its question, however far it ran: the row's
        // blanking ends short of the last columns, where it is typed over
        // the function keys.
        video.gotoXY(answerColumn, answerRow);
        video.write(std::string(typed.size(), ' '));
        // Text that is not a number brings the question back. The number is not bounded here; the
        // target and axis limits hold the command in range later.
        if (const auto value = platform::parseReal(typed)) return *value;
    }
}

}  // namespace

void rotatorCycle(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    followControlStartElevation(tracker);
    const double el = satelliteElevation(tracker);
    // With a start elevation of 5, a rising satellite is commanded from 5 on. At 6 the limit drops
    // to 0, so 3 degrees on the way down still counts as high enough.
    if (el >= rotators.controlStartEl) {
        // Once above 1 degree and the start elevation, the antennas follow the
        // satellite down to the horizon.
        if (el > 1 && el > tracker.calibration.el.elStartElevation) rotators.controlStartEl = 0;
        decideAzimuthCommand(tracker);
        decideElevationCommand(tracker);
    } else {
        waitForSatellite(tracker);
    }
    // Runs while waiting too, so manual readings, stop branches and the end of the last movement
    // are still handled.
    rotatorStep(tracker);
}

void rotatorStep(Tracker& tracker) {
    // An early return inside the azimuth half does not skip elevation, which therefore remains the
    // selected axis afterwards.
    azimuthHalf(tracker);
    elevationHalf(tracker);
}

void readManualAzimuth(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    if (!isManualMode(tracker)) {
        // azAuto starts out false, so the first reading in automatic mode also clears the field
        // and forces a command.
        if (!rotators.azAuto) {
            blankField(tracker, RotatorField::AzimuthStatus);
            rotators.forceAz = true;
        }
        rotators.azAuto = true;
        return;
    }
    rotators.azAuto = false;
    // A rotator turned by hand has no commanded movement to time, so supervision starts again from
    // idle.
    tracker.supervision.azState = kIdle;
    // The ramp writes to the axis as it searches, up to 256 values at 1 ms each, and leaves its
    // last value there; the command forced on return to automatic replaces it.
    const RampResult reading = findPosition(tracker, RotatorAxis::Azimuth, kAzimuthRampStepMilliseconds);
    rotators.azStatusShown = true;
    if (!reading.found) {
        writeRotatorText(tracker, RotatorText::AzimuthUnknown);
        return;
    }
    if (reading.value > kLowestAzimuthReading) rotators.antennaAz = measuredAzimuth(tracker.calibration.az, reading.value);
    writeAt(tracker, RotatorField::AzimuthStatus,
            std::string(kManualAzimuthText) + degreesText(rotators.antennaAz) + std::string(7, ' '));
    map::updateDirectionLine(tracker, rotators.antennaAz);
}

void readManualElevation(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    if (!isManualMode(tracker)) {
        if (!rotators.elAuto) {
            blankField(tracker, RotatorField::ElevationStatus);
            rotators.forceEl = true;
        }
        rotators.elAuto = true;
        return;
    }
    rotators.elAuto = false;
    tracker.supervision.elState = kIdle;
    const RampResult reading = findPosition(tracker, RotatorAxis::Elevation, kElevationRampStepMilliseconds);
    if (!reading.found) {
        writeRotatorText(tracker, RotatorText::ElevationUnknown);
        return;
    }
    // The measured elevation is shown but not stored; there is no elevation counterpart to
    // antennaAz.
    const double measured = measuredElevation(tracker.calibration.el, reading.value);
    writeAt(tracker, RotatorField::ElevationStatus,
            std::string(kManualElevationText) + degreesText(measured) + std::string(6, ' '));
    redrawElevationMarkers(tracker, measured);
}

void enterCorrections(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    if (rotators.azAuto) {
        blankField(tracker, RotatorField::CorrectionRow);
        rotators.azCorrection =
            askCorrection(tracker, RotatorField::AzimuthPrompt, kAzimuthCorrectionPrompt, rotators.azCorrection);
    }
    if (rotators.elAuto) {
        blankField(tracker, RotatorField::CorrectionRow);
        rotators.elCorrection =
            askCorrection(tracker, RotatorField::ElevationPrompt, kElevationCorrectionPrompt, rotators.elCorrection);
    }
    // The movement test compares satellite positions without corrections, so a new correction
    // alone would wait until the satellite had moved past the threshold. An axis in manual mode is
    // forced too, but its command is not written until it is automatic.
    rotators.forceAz = true;
    rotators.forceEl = true;
    writeAt(tracker, RotatorField::CorrectionRow, std::string(kCorrectionRowAfterWidth, ' '));
}

void resetForSatellite(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    RotatorSupervision& supervision = tracker.supervision;
    rotators.controlStartEl = tracker.calibration.el.elStartElevation;
    // The last-command values still belong to the previous satellite and might lie close to the
    // new one, so the first commands are forced. The operator's corrections are left in place.
    rotators.forceAz = true;
    rotators.forceEl = true;
    rotators.firstElevation = kFirstElevationUnseen;
    // How far the antennas must turn to the new satellite is not known here, so the first
    // movements get the full time.
    supervision.azFullTime = true;
    supervision.elFullTime = true;
    supervision.azState = kIdle;
    supervision.elState = kIdle;
    supervision.azStopCount = 0;
    // Every probe pass and every rotator step ends with the elevation selected.
    if (tracker.antenna.antennaControl) stopRotator(tracker);
    // Left on, it would make rotatorStep try the axes instead of commanding them.
    tracker.antenna.probeMode = false;
    rotators.pauseRequested = true;
}

void armFirstCommandPause(Tracker& tracker) {
    RotatorControl& rotators = tracker.rotators;
    // A request is spent once, so calls before later cycles do nothing until the next satellite
    // choice. From then on each axis lowers its own flag with its first command.
    if (!rotators.pauseRequested) return;
    rotators.azPauseArmed = true;
    rotators.elPauseArmed = true;
    rotators.pauseRequested = false;
}

// Without this, a rotatorStep before the next decision could still write the old elevation
// command.
void clearPendingElevationCommand(Tracker& tracker) { tracker.rotators.elDue = false; }

void markStatusFieldsForRedraw(Tracker& tracker) { tracker.rotators.azStatusShown = true; }

}  // namespace kiertola::antenna
