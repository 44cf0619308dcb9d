#pragma once
// Rotator supervision: every commanded movement is timed, and a rotator still
// away from its command after the time it should need raises an alarm; with
// the axis's lock the movement is stopped where the rotator stands. F8
// clears every supervision state.
//
// Config::azSupervisionHours is the time of a full azimuth turn,
// elSupervisionHours that of 90 degrees of elevation; 0 switches the axis's
// supervision off.

namespace kiertola {
struct Tracker;
}

namespace kiertola::antenna {

// The allowance added to every proportional time: 7.2 s.
inline constexpr double kAllowanceHours = 0.002;

// For a movement of the satellite of d degrees since the last command, when
// the axis is idle: d x azSupervision / 360 (elevation: / 90) + the allowance.
void setAllowedAzimuthTime(Tracker& tracker, double movementDegrees);
void setAllowedElevationTime(Tracker& tracker, double movementDegrees);

// The comparator still reads 0 after a command and the axis was idle: the
// timer starts at the clock's UTC time of day.
void beginAzimuthMovement(Tracker& tracker);
void beginElevationMovement(Tracker& tracker);

// At the end of every tracking step, after the clock reading, with or
// without antenna control: time-outs found, and for each axis in fault its
// alarm (azimuth 300, 600, 300, 600 Hz; elevation 800, 1200, 800, 1200 Hz;
// 300 ms each).
void superviseRotators(Tracker& tracker);

// In place of an axis's other work while it is in fault and locked: a
// timed-out rotator is stopped and the field says "Ohjaus SEIS". The first
// azimuth stop of a movement lets the next command through at once; the
// elevation stays stopped until F8 or the next satellite choice.
void azimuthStopBranch(Tracker& tracker);
void elevationStopBranch(Tracker& tracker);

// F8.
void releaseLocks(Tracker& tracker);

// The hours between two UTC times of day, across midnight; 0 for a clock set back.
double elapsedHours(double startHours, double nowHours);

}  // namespace kiertola::antenna
