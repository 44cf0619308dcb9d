#pragma once
// Rotator control: once per tracking step it decides, for each axis, whether
// the satellite has moved far enough for a new command, turns the wanted
// direction into a command value through the calibration and strobes it into
// the interface unit; it shows one status field per axis, reads the rotators
// back while the unit is switched to manual, and keeps the operator's
// corrections (F1).
//
// El and Az are the satellite's whole-degree elevation and azimuth of the
// step (LookAngles::elevationWhole, azimuthWhole).

namespace kiertola {
struct Tracker;
}

namespace kiertola::antenna {

// The command decision of a tracking step with antenna control, then
// rotatorStep. The first-command pause is armed just before it
// (armFirstCommandPause).
void rotatorCycle(Tracker& tracker);

// Per axis, azimuth first: the stop branch of a locked supervision fault, the
// probe (while StartupState::probeMode), or the target, the status field, the
// manual reading and the command. Ends with the elevation axis selected.
void rotatorStep(Tracker& tracker);

// While the unit is switched to manual, the rotator's position is read back
// and shown; the change back to automatic clears the field and forces a
// command.
void readManualAzimuth(Tracker& tracker);
void readManualElevation(Tracker& tracker);

// F1 with antenna control: a correction for each axis in automatic mode,
// asked until a number is typed; both axes are commanded again next step.
void enterCorrections(Tracker& tracker);

// At every satellite choice (with the overlays reset): the rotator control
// and supervision back to their start values, the rotator of the selected
// axis stopped where it stands (only with antenna control: without it the
// port is left alone), and the first-command pause requested.
void resetForSatellite(Tracker& tracker);

// Just before rotatorCycle: a requested first-command pause is armed for
// both axes.
void armFirstCommandPause(Tracker& tracker);

// A pair choice begins: no elevation command is pending.
void clearPendingElevationCommand(Tracker& tracker);

// After a satellite change (F5, F6, an alternation switch): the status
// fields count as written, so the next step that waits for the satellite
// clears them.
void markStatusFieldsForRedraw(Tracker& tracker);

}  // namespace kiertola::antenna
