#pragma once
// Runs the whole program in-process through the headless frontend, as
// `kiertola --frontend headless --script ...` would, and keeps its final
// screen, exit code, log and messages for the test to look at.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "devices/device_choice.h"
#include "orbit/orbit_model_state.h"
#include "platform/video.h"
#include "support/fixtures.h"

namespace kiertola::testing {

struct ScreenCapture {
    platform::VideoMode mode = platform::VideoMode::Text;
    std::array<std::string, platform::kTextRows> rows;  // visible text, CP437, 80 columns
    std::array<platform::TextCell, platform::kTextColumns * platform::kTextRows> cells{};
    std::vector<std::uint8_t> framebuffer;
    std::vector<platform::GraphicText> graphicTexts;
    int cursorColumn = 1;
    int cursorRow = 1;

    // The visible text at (column, row), `length` characters, as UTF-8.
    std::string text(int column, int row, int length) const;
    // The whole visible row, UTF-8, trailing blanks removed.
    std::string row(int row) const;
    bool contains(std::string_view utf8) const;
    const platform::TextCell& cell(int column, int row) const;
    int pixel(int x, int y) const;  // screen coordinates
    std::string dump() const;       // all rows, for failure messages
};

// The screen as it is now.
ScreenCapture captureScreen(const platform::Video& video);

struct RunSettings {
    std::vector<std::string> parameters;  // the program's positional parameters
    std::string script;                   // script text (see frontends/headless/script.h)
    std::string clock = "2026-11-20T12:00:00";
    int tickMilliseconds = 20;
    bool vga = true;
    devices::DeviceChoices devices;       // --lpt, --com1 .. --com4
    orbit::OrbitModel orbit = orbit::OrbitModel::Station;  // --orbit
};

struct RunResult {
    int exitCode = -1;
    ScreenCapture screen;
    std::string log;     // the --log file
    std::string errors;  // what the run wrote to standard error
};

RunResult runHeadless(const TempDirectory& dataDirectory, const RunSettings& settings);

// "T.TTT event" lines of a log whose event starts with the prefix.
std::vector<std::string> logLines(const std::string& log, std::string_view eventPrefix);

}  // namespace kiertola::testing
