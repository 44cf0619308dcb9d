/*
 * Runs the program once with a script and hands back copies of what it left, so a test can look at
 * them after the program's objects are gone. runHeadless turns the settings into the program's
 * options, and a hook at the end of the run takes the picture through captureScreen. The methods
 * of ScreenCapture then read that picture: columns and rows count from 1, pixels from 0, and text
 * is held as CP437 but given and asked for as UTF-8.
 */
#include "support/headless_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/run.h"
#include "frontends/headless/headless_host.h"
#include "platform/cp437.h"
#include "platform/pc.h"

namespace kiertola::testing {

// CP437 has one byte for each character, so columns can be cut as bytes before the conversion; in
// UTF-8 they could not. A row off the screen gives an empty text, and a length past the row's end
// is cut short.
std::string ScreenCapture::text(int column, int rowNumber, int length) const {
    if (rowNumber < 1 || rowNumber > platform::kTextRows || column < 1) return {};
    const std::string& line = rows[static_cast<std::size_t>(rowNumber - 1)];
    return platform::toUtf8(line.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
}

std::string ScreenCapture::row(int rowNumber) const {
    std::string line = text(1, rowNumber, platform::kTextColumns);
    // For a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The wanted text must lie within one row; text that runs on to the next row is not found.
bool ScreenCapture::contains(std::string_view utf8) const {
    const std::string wanted = platform::toCp437(utf8);
    for (const std::string& line : rows)
        if (line.find(wanted) != std::string::npos) return true;
    return false;
}

// Cells lie row after row: with 80 columns, column 3 of row 2 is at 1 * 80 + 2 = 82. The order
// must match the one captureScreen fills.
const platform::TextCell& ScreenCapture::cell(int column, int rowNumber) const {
    return cells.at(static_cast<std::size_t>((rowNumber - 1) * platform::kTextColumns + (column - 1)));
}

int ScreenCapture::pixel(int x, int y) const {
    return framebuffer.at(static_cast<std::size_t>(y * platform::kGraphicsWidth + x));
}

std::string ScreenCapture::dump() const {
    std::string out;
    for (int r = 1; r <= platform::kTextRows; ++r) {
        out += std::to_string(r);
        out += r < 10 ? " |" : "|";
        out += row(r);
        out += '\n';
    }
    return out;
}

ScreenCapture captureScreen(const platform::Video& video) {
    ScreenCapture screen;
    screen.mode = video.mode();
    screen.rows = video.visibleText();
    for (int r = 1; r <= platform::kTextRows; ++r)
        for (int c = 1; c <= platform::kTextColumns; ++c)
            screen.cells[static_cast<std::size_t>((r - 1) * platform::kTextColumns + (c - 1))] = video.cell(c, r);
    screen.framebuffer = video.framebuffer();
    screen.graphicTexts = video.graphicTexts();
    screen.cursorColumn = video.whereX();
    screen.cursorRow = video.whereY();
    return screen;
}

RunResult runHeadless(const TempDirectory& dataDirectory, const RunSettings& settings) {
    TempDirectory work;  // script and log, apart from the data
    work.writeText("script.txt", settings.script);

    app::Options options;
    options.frontend = app::FrontendChoice::Headless;
    options.directory = dataDirectory.path().string();
    options.clock = frontends::headless::parseClock(settings.clock);
    // Thrown before standard error is captured, so no capture is left open.
    if (!options.clock) throw std::invalid_argument("bad clock " + settings.clock);
    options.tickMilliseconds = settings.tickMilliseconds;
    options.scriptPath = (work / "script.txt").string();
    options.logPath = (work / "run.log").string();
    options.vga = settings.vga;
    options.parameters = settings.parameters;
    options.devices = settings.devices;
    options.orbit = settings.orbit;

    RunResult result;
    app::RunHooks hooks;
    // The screen has to be copied here, while the Pc still exists; app::run returns only the exit
    // code.
    hooks.atEnd = [&](const platform::Pc& pc, int) { result.screen = captureScreen(pc.video); };
    ::testing::internal::CaptureStderr();
    result.exitCode = app::run(options, hooks);
    result.errors = ::testing::internal::GetCapturedStderr();
    result.log = work.readText("run.log");
    return result;
}

// The event starts after the first space: in "0.020 abc" the space is at 5 and the comparison
// begins at 6. Lines come back whole, with their time; lines without a space are left out, and an
// empty prefix takes every other line.
std::vector<std::string> logLines(const std::string& log, std::string_view eventPrefix) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, eventPrefix.size(), eventPrefix) == 0)
            lines.push_back(line);
    }
    return lines;
}

}  // namespace kiertola::testing
