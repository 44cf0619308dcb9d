/*
 * Produces the map's land mask by running GMT twice: the first command writes a grid file of land
 * and water, the second prints that grid as text, which is then parsed into the mask. Both runs
 * share a temporary directory that lives until the parsing is done. Any failure to start GMT, a
 * bad exit status or output that does not match the map's size ends in an exception, so a partly
 * filled mask is never returned.
 */
#include "kiertola-data/land_mask.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

// Passed to posix_spawnp so that GMT gets our environment; POSIX leaves this declaration to the
// program.
extern char** environ;

namespace kiertola::datatool {

namespace {

constexpr const char* kInstallHint = "install Debian's gmt and gmt-gshhg-low (tools/install-deps.sh demo)";

// to_chars writes the shortest text that reads back as the same double, with a decimal point
// whatever the locale. It adds no terminating zero, so the string ends at result.ptr.
std::string degrees(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The map's region as GMT writes it: west/east/south/north, degrees.
std::string region() {
    // The edges are the coordinates of the outermost columns and rows themselves, so grid nodes
    // fall on them. Rows count downwards from the north, which is why the last row gives the south
    // edge.
    return "-R" + degrees(longitudeOfColumn(kMapFirstColumn)) + "/" + degrees(longitudeOfColumn(kMapLastColumn)) + "/" +
           degrees(latitudeOfRow(kMapLastRow)) + "/" + degrees(latitudeOfRow(kMapFirstRow));
}

// Owns a new directory and removes it with its contents on every way out of the scope, exceptions
// included. Copying is disabled because two owners would both remove it.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kiertola-map-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string, and the path is known
        // only after the call.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary directory: " + std::string(std::strerror(errno)));
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code error;
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program.
        std::filesystem::remove_all(path_, error);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Frees the spawn actions even when run throws.
class FileActions {
public:
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// Runs the program with exactly these arguments in the directory; its
// standard output is returned when `capture` is set, otherwise it goes where
// ours goes. GMT's messages go to our standard error.
std::string run(const std::vector<std::string>& arguments, const std::filesystem::path& directory, bool capture) {
    // The pointers refer to the caller's strings, which outlive the call. posix_spawnp asks for
    // char* but does not change the text; the null pointer marks the end of the list.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2] = {-1, -1};
    // Close-on-exec keeps the child from inheriting the pipe's own descriptors. The copy that dup2
    // makes on standard output does not carry the flag and stays open in the child.
    if (capture && ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe: " + std::string(std::strerror(errno)));
    FileActions actions;
    ::posix_spawn_file_actions_addchdir_np(actions.get(), directory.c_str());
    if (capture) ::posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDOUT_FILENO);

    pid_t child = 0;
    // Looks the program up in PATH and returns the error number itself instead of setting errno,
    // hence strerror(started) below.
    const int started = ::posix_spawnp(&child, argv[0], actions.get(), nullptr, argv.data(), environ);
    // Our copy of the write end must go before reading starts; while it is open, read would never
    // report the end of the output.
    if (capture) ::close(pipeEnds[1]);
    if (started != 0) {
        if (capture) ::close(pipeEnds[0]);
        throw std::runtime_error("cannot run " + arguments[0] + ": " + std::strerror(started) + "; " + kInstallHint);
    }
    // The output is read to its end before waiting for the child. In the other order, a child that
    // fills the pipe would block on writing while we block on waiting.
    std::string output;
    if (capture) {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            // Zero is the end of the output. A read error also stops the loop; if values are
            // missing as a result, the count in landMaskFromValues rejects them.
            if (got <= 0) break;
            output.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipeEnds[0]);
    }
    int status = 0;
    // Repeats the wait when a signal interrupts it, so that the status is the child's and the
    // child is reaped.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal is reported as 128 plus the signal number, as shells do: signal 9
    // gives 137. The message uses arguments[1], so callers must pass at least two arguments.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("gmt failed: " + arguments[0] + " " + arguments[1] + " ended with status " +
                                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) +
                                 "; the low-resolution coastlines come with gmt-gshhg-low (" + kInstallHint + ")");
    return output;
}

}  // namespace

std::vector<std::string> landMaskCommand(const std::string& gridFile) {
    const std::string increments = "-I" + degrees(1.0 / kPixelsPerDegreeOfLongitude) + "/1";
    // Gridline registration: the nodes are the pixel centres. -Dl: the low
    // resolution shorelines; -N: ocean 0, land 1, lake 0, island in a lake 1,
    // pond 0.
    return {"gmt", "grdlandmask", region(), increments, "-Dl", "-N0/1/0/1/0", "-G" + gridFile, "--GMT_HISTORY=false"};
}

std::vector<std::string> gridValuesCommand(const std::string& gridFile) {
    // -ZTLa: values only, the top row first, each row from the west, as text.
    return {"gmt", "grd2xyz", gridFile, "-ZTLa", "--FORMAT_FLOAT_OUT=%.0f", "--GMT_HISTORY=false"};
}

// The first run must finish before the second, which reads the grid it wrote. The directory is
// declared first so that it outlasts both.
LandMask landMaskFromGmt() {
    const TemporaryDirectory directory;
    const std::string grid = (directory.path() / "landmask.nc").string();
    run(landMaskCommand(grid), directory.path(), false);
    return landMaskFromValues(run(gridValuesCommand(grid), directory.path(), true));
}

LandMask landMaskFromValues(std::string_view text) {
    LandMask mask;
    const std::size_t expected = static_cast<std::size_t>(kMapColumns * kMapRows);
    std::size_t count = 0;
    while (!text.empty()) {
        // A last line without a newline is taken too: substr then runs to the end, and the whole
        // rest is removed.
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty()) continue;
        double value = 0;
        // The number must fill the whole line and be exactly 0 or 1, so "1x", "0.5" and "nan" are
        // all refused.
        const auto result = std::from_chars(line.data(), line.data() + line.size(), value);
        const bool landOrSea =
            result.ec == std::errc{} && result.ptr == line.data() + line.size() && (value == 0.0 || value == 1.0);
        // The count is tested before setLand, so a surplus value cannot reach a row beyond the
        // map.
        if (!landOrSea || count >= expected)
            throw std::runtime_error("gmt grd2xyz gave \"" + std::string(line) + "\" as value " +
                                     std::to_string(count + 1) + " of the " + std::to_string(expected) +
                                     " the map has");
        // Values run along a row from the west, then on to the next row down. Value number
        // kMapColumns + 2, counted from 0, lands in the second row, two columns after the first.
        const int row = kMapFirstRow + static_cast<int>(count) / kMapColumns;
        const int x = kMapFirstColumn + static_cast<int>(count) % kMapColumns;
        mask.setLand(row, x, value == 1.0);
        ++count;
    }
    // Surplus values were refused in the loop, so a difference here means too few; empty text
    // gives a count of 0 and fails as well.
    if (count != expected)
        throw std::runtime_error("gmt grd2xyz gave " + std::to_string(count) + " values; the map has " +
                                 std::to_string(expected));
    return mask;
}

}  // namespace kiertola::datatool
