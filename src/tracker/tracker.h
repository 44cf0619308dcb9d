#pragma once
// The program is one Tracker: a plain record per subsystem and the PC it runs
// on. Each module's operations are free functions taking Tracker&; a module
// writes only the records it owns and reads the others. There are no mutable
// globals, so a test can make as many trackers as it likes.

#include <string>
#include <vector>

#include "antenna/antenna_state.h"
#include "antenna/calibration_state.h"
#include "antenna/port_state.h"
#include "antenna/rotator_state.h"
#include "core/cycle_state.h"
#include "core/startup_state.h"
#include "data/config.h"
#include "data/frequency_list.h"
#include "data/mode_schedule.h"
#include "data/station.h"
#include "map/map_state.h"
#include "map/overlay_state.h"
#include "orbit/attitude_state.h"
#include "orbit/element_state.h"
#include "orbit/look_state.h"
#include "orbit/orbit_model_state.h"
#include "orbit/orbit_state.h"
#include "orbit/search_state.h"
#include "orbit/time_state.h"
#include "platform/pc.h"
#include "platform/program_end.h"
#include "radio/frequency_state.h"
#include "screen/screen_state.h"

namespace kiertola {

struct Tracker {
    Tracker(platform::Pc& pcToUse, std::vector<std::string> commandLineParameters)
        : pc(pcToUse), parameters(std::move(commandLineParameters)) {}
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    platform::Pc& pc;
    // The positional command-line parameters (CP437), as given.
    std::vector<std::string> parameters;

    // Screen helpers (screen/)
    screen::MessageRows messageRows;
    screen::TitleLine titleLine;
    // Program control (core/)
    core::StartupState startup;
    core::CycleState cycle;
    core::SatelliteChoice choice;
    core::AlternationState alternation;
    // Data files (data/)
    data::Config config;
    data::Station station;
    data::ModeSchedule modeSchedule;
    data::FrequencyList frequencyList;
    // Time and orbit (orbit/)
    orbit::ClockState clock;
    orbit::TestMode testMode;
    orbit::ComputeTime time;
    orbit::SatelliteList satellites;
    orbit::ElementSet elements;
    orbit::OrbitState orbit;
    orbit::OrbitModelState orbitModel;
    orbit::StationVector stationVector;
    orbit::LookAngles look;
    orbit::SubSatellitePoint subSatellite;
    orbit::SearchState search;
    orbit::AttitudeState attitude;
    // Map display (map/)
    map::MapState map;
    map::OverlayState overlays;
    // Antenna control (antenna/)
    antenna::AntennaState antenna;
    antenna::ParallelPort port;
    antenna::RotatorControl rotators;
    antenna::RotatorSupervision supervision;
    antenna::RotatorCalibration calibration;
    // Frequency control (radio/)
    radio::FrequencyState frequency;
    radio::DopplerSample dopplerSample;
};

// The end of the program with an exit code; only main() catches it.
[[noreturn]] inline void endProgram(Tracker&, int code) { platform::endProgram(code); }

// "Runtime error N" and the end of the program with code N; `damagedFile`
// names the data file too short for its records, if one is.
[[noreturn]] inline void runtimeError(Tracker& tracker, int errorNumber, std::string damagedFile = {}) {
    platform::runtimeError(tracker.pc, errorNumber, std::move(damagedFile));
}

}  // namespace kiertola
