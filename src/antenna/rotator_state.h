#pragma once
// The rotator control's state: what was commanded last and why, the
// operator's corrections, what the status fields show, and the supervision
// of every movement. Angles are degrees; raw values are command values on the
// interface unit's 0..255 scale.

#include <string>

namespace kiertola::antenna {

// firstElevation before the first cycle after a satellite choice, and once it
// is no longer watched.
inline constexpr double kFirstElevationUnseen = 200;
inline constexpr double kFirstElevationDone = 100;

struct RotatorControl {
    bool azAuto = false;  // the axis is in automatic mode (manual line low when last read)
    bool elAuto = false;
    bool azDue = false;   // a command is to be written in this cycle
    bool elDue = false;
    bool forceAz = false;  // a command in the next cycle, however little the satellite moved
    bool forceEl = false;
    double lastCmdAz = 0;  // satellite Az and El (without correction) at the last command decision
    double lastCmdEl = 0;
    double lastCmdAzCorrection = 0;  // the corrections in force at that decision
    double lastCmdElCorrection = 0;
    double azTarget = 0;  // wanted antenna direction
    double elTarget = 0;
    double azRawCommand = 0;
    double prevAzRaw = 0;
    double elRawCommand = 0;
    double azCorrection = 0;  // the operator's corrections (F1); kept across satellite changes
    double elCorrection = 0;
    double controlStartEl = 0;  // the antennas are driven while El is at least this
    double firstElevation = kFirstElevationUnseen;
    double antennaAz = 0;       // what the direction line shows: commanded or measured
    bool azStatusShown = false; // the azimuth status field holds text
    // The first command of each axis after a satellite choice is preceded by
    // a 500 ms hold of both rotators.
    bool azPauseArmed = false;
    bool elPauseArmed = false;
    bool pauseRequested = false;  // raised at every satellite choice, armed just before the next cycle
};

// Per axis: 0 idle, 1 moving, 2 time exceeded, 3 stopped.
enum SupervisionState : int { kIdle = 0, kMoving = 1, kTimeExceeded = 2, kStopped = 3 };

struct RotatorSupervision {
    int azState = kIdle;
    int elState = kIdle;
    double azStartTime = 0;  // hours, UTC time of day at which the movement began
    double elStartTime = 0;
    double azAllowedTime = 0;  // hours the movement may take
    double elAllowedTime = 0;
    bool azFullTime = false;  // the next check allows a full turn (or full elevation travel)
    bool elFullTime = false;
    int azStopCount = 0;  // azimuth stops since the azimuth movement began
};

}  // namespace kiertola::antenna
